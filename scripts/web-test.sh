#!/usr/bin/env bash
# Builds the web version (scripts/web.sh) and runs its browser test: Debian's chromium, headless,
# driven through playwright-core in a phone-sized landscape page with touch, served on
# 127.0.0.1 only.
set -euo pipefail
cd "$(dirname "$0")/.."
KORVATH_WITH_BROWSER=1 ./scripts/install-deps.sh
./scripts/web.sh
cd web/tests
npm install --no-audit --no-fund --loglevel=error
npm test
