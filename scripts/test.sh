#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a plain build, and one
# with AddressSanitizer and UndefinedBehaviorSanitizer that stops at the first error. Then
# starts the built game, as a player and as an attacker would (scripts/hostile-drill.sh), kills
# it while runs wait to be sent (scripts/queue-drill.sh), and
# installs and packages it (scripts/package-check.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
jobs="$(nproc)"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

# A throwaway PostgreSQL for the score service's tests: its own cluster in a temporary folder,
# reached only through a socket in that folder (no TCP port at all), run as an unprivileged
# user when this script is root, and removed when the script ends.
pg_bin=/usr/lib/postgresql/15/bin
pg_dir="$(mktemp -d "${TMPDIR:-/tmp}/korvath-pg.XXXXXX")"
pg_as=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$pg_dir"
  pg_as=(runuser -u nobody --)
fi
stop_postgres() {
  "${pg_as[@]}" "$pg_bin/pg_ctl" -D "$pg_dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$pg_dir"
}
trap stop_postgres EXIT
"${pg_as[@]}" "$pg_bin/initdb" -D "$pg_dir/data" -U scores --auth=trust -E UTF8 >/dev/null
"${pg_as[@]}" "$pg_bin/pg_ctl" -D "$pg_dir/data" -l "$pg_dir/log" -w \
  -o "-k $pg_dir -c listen_addresses= -p 5432 -c fsync=off -c max_connections=200" start >/dev/null
export KORVATH_TEST_POSTGRES="postgresql://scores@/postgres?host=$pg_dir&port=5432"
for variant in plain sanitize; do
  dir="build/test-$variant"
  flag=OFF
  [ "$variant" = sanitize ] && flag=ON
  echo "== $variant build"
  # A warning fails the test builds: the code is kept at none.
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVATH_SANITIZE="$flag" \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
  cmake --build "$dir" -j"$jobs"
  (cd "$dir" && ctest --output-on-failure -j"$jobs" --timeout 300)
done
echo "== soak: one self-played hour of each stage under the sanitizers"
bench/soak.sh build/test-sanitize/korvath-run
./scripts/smoke.sh build/test-plain/korvath-run
./scripts/hostile-drill.sh build/test-plain
./scripts/queue-drill.sh build/test-plain
./scripts/package-check.sh build/test-plain
