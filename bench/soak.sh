#!/usr/bin/env bash
# Self-plays one simulated hour (216,000 steps) of each stage headless with no drawing, and
# reports the simulated seconds per wall-clock second and the resident memory sampled over the
# run. Fails when a run fails, logs an error, or its memory grows over the second half of the
# run (more than 10 % + 8 MB above the highest sample of its second quarter).
#   bench/soak.sh [path/to/korvath-run] [steps]
set -euo pipefail
exe="${1:-build/release/korvath-run}"
steps="${2:-216000}"
tmp="$(mktemp -d)"
# Under AddressSanitizer a smaller quarantine of freed memory keeps its fill-up from looking
# like growth.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}quarantine_size_mb=32"
trap 'rm -rf "$tmp"' EXIT
status=0
printf '| stage | wall time | simulated s per s | runs | memory at 1/4 | highest after 1/2 |\n'
printf '|---|---|---|---|---|---|\n'
for stage in run videvo vedu; do
  log="$tmp/$stage.log" samples="$tmp/$stage.rss"
  : >"$samples"
  start=$(date +%s%N)
  "$exe" --headless --no-draw --autoplay --start "$stage" --frames "$steps" --seed 1 \
    --data-dir "$tmp/data-$stage" --summary "$tmp/$stage.json" >"$log" 2>&1 &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null >>"$samples" || true
    sleep 0.05
  done
  code=0
  wait "$pid" || code=$?
  wall=$(awk -v a="$start" -v b="$(date +%s%N)" 'BEGIN {print (b - a) / 1e9}')
  n=$(wc -l <"$samples")
  quarter=$(awk -v n="$n" 'NR > n / 4 && NR <= n / 2 && $1 > m {m = $1} END {print m + 0}' "$samples")
  late=$(awk -v n="$n" 'NR > n / 2 && $1 > m {m = $1} END {print m + 0}' "$samples")
  runs=$(grep -o '"runs_finished": [0-9]*' "$tmp/$stage.json" 2>/dev/null | grep -o '[0-9]*$' || echo "-")
  awk -v s="$stage" -v w="$wall" -v n="$steps" -v r="$runs" -v q="$quarter" -v l="$late" \
    'BEGIN {printf "| %s | %.1f s | %.0f | %s | %.1f MB | %.1f MB |\n", s, w, n / 60 / w, r, q / 1024, l / 1024}'
  if [ "$code" -ne 0 ] || grep -q '\[error\]' "$log"; then
    echo "soak: the $stage run failed (exit $code):"; tail -20 "$log"; status=1
  fi
  if [ "$n" -ge 8 ] && [ "$late" -gt $((quarter + quarter / 10 + 8192)) ]; then
    echo "soak: the memory of the $stage run grew from $quarter kB to $late kB"; status=1
  fi
done
exit "$status"
