#!/usr/bin/env bash
# Sounds: synthesises every effect and music loop as WAV, then encodes them as Ogg Vorbis. The
# game names them "x.mp3"; the engine finds x.ogg under that name (engine/core/ShippedFile.h).
# A fixed quality and a fixed stream serial make the same sources give the same files.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
res="${1:-$here/../../../Resources}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 -B "$here/render.py" "$work"
for wav in "$work"/*.wav; do
  name="$(basename "$wav" .wav)"
  # Quality 1 (about 80 kbit/s for the stereo loops, 50 for the mono effects) sounds the same
  # as the sources on a phone's speakers and headphones.
  oggenc --quiet --quality 1 --serial 1 --output "$res/$name.ogg" "$wav"
  rm -f "$res/$name.mp3"
done
