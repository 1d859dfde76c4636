#!/usr/bin/env bash
# Installs what is missing, builds the score service and starts it on 127.0.0.1:8090 with its
# SQLite file in build/scores/. Extra arguments go to the service (try --help), e.g.
#   ./scripts/scores.sh --web build/web            # the web build on the same origin
#   ./scripts/scores.sh --database postgresql:///scores?host=/run/postgresql
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKORVATH_TESTS=OFF -DKORVATH_BENCH=OFF >/dev/null
cmake --build build/release --target korvath-scores -j"$(nproc)"
mkdir -p build/scores
exec ./build/release/server/korvath-scores --database build/scores/scores.sqlite "$@"
