#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game
# (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKORVATH_TESTS=OFF -DKORVATH_BENCH=OFF >/dev/null
cmake --build build/release --target korvath-run -j"$(nproc)"
exec ./build/release/korvath-run "$@"
