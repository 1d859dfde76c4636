#!/usr/bin/env bash
# Start-up to the first presented frame, and peak memory, of the real game: medians of
# several runs of `korvath-run --frames 1` (headless and in an Xvfb window) and of a 10 s run
# (--frames 600), measured with /usr/bin/time -v. Beside the first-frame rows, the same for a
# plain SDL program (bench/plain/PlainStart.cpp) that loads the pictures the game opened on
# its way to that frame (listed from one traced run of the game) and draws them once.
# usage: bench/startup.sh [build-dir] [runs]
set -euo pipefail
build="${1:-build/release}"
runs="${2:-7}"
self="$(realpath "$0")"
cd "$(dirname "$0")/.."
exe="$build/korvath-run"
plain="$build/bench/plain-start"
if [ ! -x "$exe" ] || [ ! -x "$plain" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKORVATH_BENCH=ON >/dev/null
  cmake --build "$build" --target korvath-run plain-start -j"$(nproc)"
fi
tmp="${KORVATH_STARTUP_TMP:-}"
if [ -z "$tmp" ]; then
  tmp="$(mktemp -d)"
  trap 'rm -rf "$tmp"' EXIT
fi
measure() {  # label, then the command
  local label="$1"; shift
  : >"$tmp/times"
  for _ in $(seq "$runs"); do
    /usr/bin/time -v "$@" >/dev/null 2>"$tmp/out" || { cat "$tmp/out"; exit 1; }
    wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$tmp/out" |
      awk -F: '{ print ($1 * 60 + $2) * 1000 }')
    rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$tmp/out")
    echo "$wall $rss" >>"$tmp/times"
  done
  median_ms=$(cut -d' ' -f1 "$tmp/times" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
  median_kb=$(cut -d' ' -f2 "$tmp/times" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
  printf '%-38s median %6.0f ms, peak memory %6.1f MB (%s runs)\n' "$label" "$median_ms" \
    "$(echo "$median_kb" | awk '{ print $1 / 1024 }')" "$runs"
}
# The pictures the game opens up to its first frame, in the order it opens them.
list_pictures() {  # the game's command
  strace -f -e trace=openat -o "$tmp/trace" "$@" >/dev/null 2>&1
  grep -v ENOENT "$tmp/trace" | grep -oE '"[^"]*\.(png|jpg|webp)"' | tr -d '"' | awk '!seen[$0]++' \
    >"$tmp/pictures"
}
if [ -z "${KORVATH_IN_XVFB:-}" ]; then
  list_pictures "$exe" --headless --frames 1 --data-dir "$tmp/data"
  echo "$(wc -l <"$tmp/pictures") pictures to the first frame"
  measure "headless, to first frame" "$exe" --headless --frames 1 --data-dir "$tmp/data"
  measure "plain SDL headless, to first frame" "$plain" --headless "$tmp/pictures"
  measure "headless, 600 frames" "$exe" --headless --frames 600 --data-dir "$tmp/data"
  # One X server for all window runs, so that its start-up is not counted.
  env -u SDL_VIDEODRIVER KORVATH_IN_XVFB=1 KORVATH_STARTUP_TMP="$tmp" \
    xvfb-run -a -s "-screen 0 1280x800x24" "$self" "$build" "$runs"
else
  measure "xvfb window, to first frame" "$exe" --mute --frames 1 --data-dir "$tmp/data"
  measure "plain SDL xvfb window, to first frame" "$plain" "$tmp/pictures"
  measure "xvfb window, 600 frames" "$exe" --mute --frames 600 --data-dir "$tmp/data"
fi
