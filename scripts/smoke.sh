#!/usr/bin/env bash
# Starts the real executable once in a window under Xvfb and once headless; both must exit 0
# and log no error. This is what catches a missing install step or a missing asset. Then it
# replays one self-played recording in both and compares their summaries.
set -euo pipefail
exe="${1:?usage: smoke.sh path/to/korvath-run}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
check() {
  local name="$1"; shift
  if ! "$@" >"$tmp/$name.log" 2>&1; then
    echo "smoke: $name run failed:"; cat "$tmp/$name.log"; exit 1
  fi
  if grep -E '\[(error|warn)\]' "$tmp/$name.log"; then
    echo "smoke: $name run logged problems"; exit 1
  fi
  echo "smoke: $name run ok"
}
check headless "$exe" --headless --frames 120 --data-dir "$tmp/data-headless" --screenshot "$tmp/h.png"
check window env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 1280x800x24" \
  "$exe" --frames 120 --mute --data-dir "$tmp/data-window" --screenshot "$tmp/w.png"
for shot in h w; do
  [ -s "$tmp/$shot.png" ] || { echo "smoke: no screenshot $shot.png"; exit 1; }
done
# A self-played recording replays to the same summary in a real window and headless.
check record "$exe" --headless --no-draw --autoplay --frames 900 --seed 7 \
  --data-dir "$tmp/data-record" --record "$tmp/run.txt"
check replay-window env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 1280x800x24" \
  "$exe" --replay "$tmp/run.txt" --mute --summary "$tmp/window.json"
check replay-headless "$exe" --headless --replay "$tmp/run.txt" --summary "$tmp/headless.json"
cmp "$tmp/window.json" "$tmp/headless.json" || { echo "smoke: the replays differ"; exit 1; }
echo "smoke: the window and headless replays agree"
