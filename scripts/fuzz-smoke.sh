#!/usr/bin/env bash
# Builds the parser fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan) and runs each
# for a short while (FUZZ_SECONDS, default 20) on its seed corpus in fuzz/corpus/<target>/.
# They run side by side; new inputs go to a temporary folder, the seeds stay untouched.
# A crash fails the script with the fuzzer's report; the crashing input is left in
# <build folder>/fuzz (FUZZ_BUILD_DIR, default build/fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
KORVATH_WITH_FUZZ=1 ./scripts/install-deps.sh
seconds="${FUZZ_SECONDS:-20}"
dir="${FUZZ_BUILD_DIR:-build/fuzz}"
targets=(bitmap-font bitmap-font-xml bitmap-font-binary particle-config particle-pex sprite-document
  settings-store)
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DKORVATH_FUZZ=ON -DKORVATH_TESTS=OFF -DKORVATH_BENCH=OFF >/dev/null
cmake --build "$dir" -j"$(nproc)" --target "${targets[@]/#/fuzz-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$work/$t"
  (cd "$dir/fuzz" && exec "./fuzz-$t" -max_total_time="$seconds" -max_len=65536 \
    -rss_limit_mb=2048 -print_final_stats=1 "$work/$t" "$root/fuzz/corpus/$t") >"$work/$t.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  if wait "${pids[$i]}"; then
    echo "fuzz: $t ok ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/$t.log" | grep -o '[0-9]*$') runs)"
  else
    echo "fuzz: $t FAILED"; tail -n 60 "$work/$t.log"; failed=1
  fi
done
exit "$failed"
