#!/usr/bin/env bash
# Builds the web version (scripts/web.sh) and runs its browser tests: Debian's chromium, headless,
# driven through playwright-core in a phone-sized landscape page with touch, served on
# 127.0.0.1 only; and the runs of the browser build checked by the desktop's score service,
# which also serves the page for them (and the other way round).
set -euo pipefail
cd "$(dirname "$0")/.."
KORVATH_WITH_BROWSER=1 ./scripts/install-deps.sh
./scripts/web.sh
# The desktop's score service and game, which check the browser's runs and make runs for it.
native=build/web-test-native
cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVATH_TESTS=OFF \
  -DKORVATH_BENCH=OFF >/dev/null
cmake --build "$native" --target korvath-scores korvath-run -j"$(nproc)"
export KORVATH_SCORES="$PWD/$native/server/korvath-scores" KORVATH_RUN="$PWD/$native/korvath-run"
cd web/tests
npm install --no-audit --no-fund --loglevel=error
npm test
