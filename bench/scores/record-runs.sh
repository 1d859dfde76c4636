#!/usr/bin/env bash
# Records self-played runs of about three minutes, each cut right after its result panel:
#   bench/scores/record-runs.sh BUILD OUT [COUNT]
# BUILD holds korvath-run and server/korvath-scores; OUT gets run-N.txt (COUNT, default 8).
set -euo pipefail
build="${1:?the build folder}"
out="${2:?the folder for the recordings}"
count="${3:-8}"
mkdir -p "$out"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
made=0
for seed in $(seq 1 400); do
  [ "$made" -ge "$count" ] && break
  for stage in run videvo vedu; do
    [ "$made" -ge "$count" ] && break
    rm -rf "$scratch/data"
    "$build/korvath-run" --headless --no-draw --autoplay --start "$stage" --seed "$seed" \
      --frames 12700 --record "$scratch/full.txt" --data-dir "$scratch/data" 2>/dev/null
    # The step of the first run's result panel.
    step="$("$build/server/korvath-scores" --replay-run "$scratch/full.txt" |
      grep -o '"step":[0-9]*' | head -1 | cut -d: -f2)"
    # About three minutes: 2.5 to 3.5 minutes of steps.
    [ -n "$step" ] && [ "$step" -ge 9000 ] && [ "$step" -le 12600 ] || continue
    awk -v cut="$step" '
      /^[0-9]+ / { if ($1 + 0 <= cut) print; next }
      /^end / { next }
      { print }
      END { print "end " cut + 1 }' "$scratch/full.txt" >"$out/run-$made.txt"
    echo "$out/run-$made.txt: $stage, seed $seed, result at step $step" >&2
    made=$((made + 1))
  done
done
[ "$made" -ge "$count" ] || { echo "record-runs: only $made runs of about three minutes" >&2; exit 1; }
