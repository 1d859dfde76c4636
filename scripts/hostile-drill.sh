#!/usr/bin/env bash
# Starts the real programs the way a careless player or an attacker would: two copies on one
# data folder, no usable data folder, a full disk, recordings and assets from strangers,
# pictures that claim huge sizes, hostile input to the sheet converter, a huge --frames, a
# machine without sound. Each must end at once with the right exit code and line, within a
# memory bound, and keep the saved progress. The parts that need a tmpfs mount run only where
# one can be mounted (root).
set -euo pipefail
build="${1:?usage: hostile-drill.sh BUILD_DIR}"
game="$build/korvath-run"
import="$build/tools/sheets/import"
root="$(cd "$(dirname "$0")/.." && pwd)"
fixtures="$root/tests/fixtures"
tmp="$(mktemp -d)"
mounts=()
cleanup() {
  for m in "${mounts[@]}"; do umount "$m" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

fail() { echo "hostile drill: $*"; exit 1; }
# run NAME EXPECTED_EXIT MAX_KIB PATTERN -- COMMAND...: the command ends within 60 s with the
# exit code, its peak memory stays under MAX_KIB and its stderr holds PATTERN (grep -E; empty:
# anything).
run() {
  local name="$1" want="$2" most="$3" pattern="$4"; shift 5
  local code=0
  timeout 60 /usr/bin/time -f '%M' -o "$tmp/$name.kib" "$@" >"$tmp/$name.out" 2>"$tmp/$name.err" \
    || code=$?
  [ "$code" -ne 124 ] || fail "$name: still running after 60 s"
  [ "$code" -eq "$want" ] || { cat "$tmp/$name.err"; fail "$name: exit $code, not $want"; }
  local kib; kib="$(tail -1 "$tmp/$name.kib")"
  [ "$kib" -lt "$most" ] || fail "$name: peak memory ${kib} KiB, more than $most"
  [ -z "$pattern" ] || grep -qE "$pattern" "$tmp/$name.err" ||
    { cat "$tmp/$name.err"; fail "$name: no \"$pattern\""; }
  if LC_ALL=C grep -q $'\x1b' "$tmp/$name.err"; then fail "$name: an escape code reached stderr"; fi
  echo "hostile drill: $name ok (${kib} KiB)"
}
tiny_tmpfs() {  # a mounted tmpfs of the given size at $1; false where none can be mounted
  mkdir -p "$1"
  mount -t tmpfs -o "size=$2" tmpfs "$1" 2>/dev/null || return 1
  mounts+=("$1")
}
headless=(--headless --frames 30)

# Two copies on one data folder: the second says so and writes nothing.
mkdir -p "$tmp/data"
printf '{"KorvathCoins": 120}' >"$tmp/data/settings.json"
run second-copy 1 200000 'already running with the data folder' -- \
  flock "$tmp/data/korvath-run.lock" "$game" "${headless[@]}" --data-dir "$tmp/data"
[ "$(cat "$tmp/data/settings.json")" = '{"KorvathCoins": 120}' ] || fail "second copy wrote"

# No usable data folder: the game plays on and says why.
: >"$tmp/a-file"
run no-home 0 200000 'neither XDG_DATA_HOME nor HOME names one' -- \
  env -u HOME -u XDG_DATA_HOME "$game" "${headless[@]}"
run home-is-a-file 0 200000 "no folder for the saved settings \".*\" \(Not a directory\)" -- \
  env -u XDG_DATA_HOME HOME="$tmp/a-file" "$game" "${headless[@]}"
if tiny_tmpfs "$tmp/ro-home" 64k && mount -o remount,ro "$tmp/ro-home"; then
  run read-only-home 0 200000 '\(Read-only file system\); playing on' -- \
    env -u XDG_DATA_HOME HOME="$tmp/ro-home" "$game" "${headless[@]}"
else
  echo "hostile drill: read-only home skipped (no tmpfs mount here)"
fi

# A full disk: told, nothing torn; once there is room the next start saves.
if tiny_tmpfs "$tmp/full" 16k; then
  head -c 16384 /dev/zero >"$tmp/full/filler" 2>/dev/null || true
  run full-disk 0 200000 'No space left on device\); nothing is saved yet' -- \
    "$game" "${headless[@]}" --data-dir "$tmp/full"
  if grep -q 'stays' "$tmp/full-disk.err"; then fail "full disk: speaks of an old file"; fi
  rm "$tmp/full/filler"
  run room-again 0 200000 '' -- "$game" "${headless[@]}" --data-dir "$tmp/full"
  grep -q KorvathCoins "$tmp/full/settings.json" 2>/dev/null ||
    grep -q keyGamePlayTotal "$tmp/full/settings.json" || fail "room again: nothing saved"
else
  echo "hostile drill: full disk skipped (no tmpfs mount here)"
fi

# Recordings from strangers.
header='korvath-replay 1\nversion 0.1.0\nseed 1\nclock 0\nscreen run\nstore {}\n'
run replay-zero 2 200000 'is not a regular file' -- "$game" --headless --replay /dev/zero
mkfifo "$tmp/fifo"
run replay-fifo 2 200000 'is not a regular file' -- "$game" --headless --replay "$tmp/fifo"
printf "${header/clock 0/clock 9223372036854775807}end 3\n" >"$tmp/clock.txt"
run replay-clock 2 200000 'the clock lies outside' -- "$game" --headless --replay "$tmp/clock.txt"
printf "${header}end 18446744073709551615\n" >"$tmp/end.txt"
run replay-end 2 200000 'more steps than ten hours' -- "$game" --headless --replay "$tmp/end.txt"
{ printf "${header}3 \033]0;x\007"; head -c 50000000 /dev/zero | tr '\0' x; echo; } >"$tmp/line.txt"
run replay-long-line 2 400000 'cannot read "3 \\x1b]0;x\\x07x+\.\.\."$' -- \
  "$game" --headless --replay "$tmp/line.txt"
[ "$(wc -c <"$tmp/replay-long-line.err")" -lt 400 ] || fail "replay-long-line: printed whole"
truncate -s 65M "$tmp/big.txt"
run replay-big 2 200000 'larger than 64 MiB' -- "$game" --headless --replay "$tmp/big.txt"
# The most a recording may hold: 64 MiB of events, all at the first step.
{ printf "${header/version 0.1.0/version $("$game" --version | cut -d' ' -f3)}"
  yes '0 back' | head -n 9500000 || true; echo 'end 1'; } >"$tmp/many.txt"
run replay-many 0 1000000 '' -- "$game" --headless --no-draw --replay "$tmp/many.txt"

# Assets from strangers: pictures claiming 30000 x 30000 pixels as every kind of picture, and
# FIFOs where files should be.
res="$tmp/resources"
mkdir -p "$res"
cp -rs "$root/Resources/." "$res/"
for plist in "$res"/*.plist; do ln -sf "$fixtures/particles/huge-embedded.plist" "$plist"; done
# The font pages ship as WebP; a picture under the name the game uses wins over that.
for page in "$res"/*_0.webp "$res"/*-0.webp; do
  [ -e "$page" ] && ln -sf "$fixtures/pictures/claims-30000.png" "${page%.webp}.png"
done
for file in bg-2.png button-attack.png effects.pshs fonts/Arial-Bold.ttf; do
  rm -f "$res/$file" && mkfifo "$res/$file"
done
for screen in home run; do
  run "assets-$screen" 0 300000 '_0.png: 30000 x 30000 pixels, more than 8192 a side' -- \
    "$game" "${headless[@]}" --start "$screen" --resources "$res" --data-dir "$tmp/d-$screen"
done
grep -q 'bg-2.png: is not a regular file' "$tmp/assets-run.err" || fail "assets: the FIFO went unsaid"
grep -q 'textureImageData: 30000 x 30000' "$tmp/assets-run.err" || fail "assets: particles unsaid"

# The sheet converter on hostile input.
cp "$fixtures/sheets/blink.png" "$tmp/blink.png"
cp "$fixtures/pictures/claims-30000.png" "$tmp/huge.png"
frames=""
for i in $(seq 0 24); do
  frames+="${frames:+,}\"f$i\":{\"frame\":{\"x\":0,\"y\":0,\"w\":1,\"h\":1},"
  frames+="\"spriteSourceSize\":{\"x\":$i,\"y\":0,\"w\":1,\"h\":1},\"sourceSize\":{\"w\":8192,\"h\":8192}}"
done
printf '{"frames":{%s},"meta":{"image":"blink.png"}}' "$frames" >"$tmp/margins.json"
run sheets-margins 1 700000 'more pixels than an atlas' -- "$import" -o "$tmp/o.pshs" "$tmp/margins.json"
many="$(seq 0 9999 | sed 's/.*/"f&":{"frame":{"x":0,"y":0,"w":1,"h":1}}/' | paste -sd,)"
printf '{"frames":{%s},"meta":{"image":"blink.png","frameTags":[{"name":"t","from":0,"to":9999,"repeat":"1000"}]}}' \
  "$many" >"$tmp/repeats.json"
run sheets-repeats 1 200000 'animations play more than' -- "$import" -o "$tmp/o.pshs" "$tmp/repeats.json"
printf '{"frames":{"a":{"frame":{"x":0,"y":0,"w":1,"h":1}}},"meta":{"image":"huge.png"}}' >"$tmp/atlas.json"
run sheets-atlas 1 200000 'more than 8192 a side' -- "$import" -o "$tmp/o.pshs" "$tmp/atlas.json"
run sheets-zero 1 200000 'is not a regular file' -- "$import" -o "$tmp/o.pshs" /dev/zero
run sheets-fifo 1 200000 'is not a regular file' -- "$import" -o "$tmp/o.pshs" "$tmp/fifo"
mkdir "$tmp/x.json"
run sheets-folder 1 200000 'is a folder, not a file' -- "$import" -o "$tmp/o.pshs" "$tmp/x.json"
[ ! -e "$tmp/o.pshs" ] || fail "the converter wrote a document"

# No sound card and no sound server (made so where there are): one line says the game plays
# silent, and the audio libraries print nothing of their own. Where a device is found after
# all, the game plays with sound and says nothing.
: >"$tmp/no-alsa.conf"
mkdir -p "$tmp/sound-data"
run no-sound 0 200000 '' -- env -u SDL_AUDIODRIVER SDL_VIDEODRIVER=dummy \
  PULSE_SERVER="unix:$tmp/no-pulse" PIPEWIRE_REMOTE="$tmp/no-pipewire" \
  ALSA_CONFIG_PATH="$tmp/no-alsa.conf" "$game" --frames 30 --data-dir "$tmp/sound-data"
lines="$(wc -l <"$tmp/no-sound.err")"
[ "$lines" -eq 0 ] || { [ "$lines" -eq 1 ] && grep -q 'playing without sound$' "$tmp/no-sound.err"; } ||
  { cat "$tmp/no-sound.err"; fail "no-sound: more than the one line"; }

# A frame count that would run for ever.
run frames-huge 2 200000 '1 to 2160000: ten hours of play' -- \
  "$game" --headless --frames 18446744073709551615
echo "hostile drill: all held"
