#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a plain build, and one
# with AddressSanitizer and UndefinedBehaviorSanitizer that stops at the first error. Then
# starts the built game, as a player and as an attacker would (scripts/hostile-drill.sh), and
# installs and packages it (scripts/package-check.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
jobs="$(nproc)"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
for variant in plain sanitize; do
  dir="build/test-$variant"
  flag=OFF
  [ "$variant" = sanitize ] && flag=ON
  echo "== $variant build"
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVATH_SANITIZE="$flag" >/dev/null
  cmake --build "$dir" -j"$jobs"
  (cd "$dir" && ctest --output-on-failure -j"$jobs" --timeout 300)
done
echo "== soak: one self-played hour of each stage under the sanitizers"
bench/soak.sh build/test-sanitize/korvath-run
./scripts/smoke.sh build/test-plain/korvath-run
./scripts/hostile-drill.sh build/test-plain
./scripts/package-check.sh build/test-plain
