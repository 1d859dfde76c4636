#!/usr/bin/env bash
# Sounds: synthesises every effect and music loop as WAV, then encodes them with lame
# (fixed bit rates, so the same sources give the same files).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
res="${1:-$here/../../../Resources}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 -B "$here/render.py" "$work"
for wav in "$work"/*.wav; do
  name="$(basename "$wav" .wav)"
  case "$name" in
    home | play) lame --quiet --noreplaygain -m j -b 160 "$wav" "$res/$name.mp3" ;;
    *) lame --quiet --noreplaygain -m m -b 96 "$wav" "$res/$name.mp3" ;;
  esac
done
