#!/usr/bin/env bash
# Fonts: renders the bitmap fonts and copies the two TrueType fonts, unmodified, from
# Debian's font packages under the file names the game uses, with their licences.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
res="${1:-$here/../../../Resources}"
mkdir -p "$res/fonts"

/usr/bin/python3 "$here/make_fonts.py" "$res"

# "Arial-Bold" is looked up as fonts/Arial-Bold.ttf: Liberation Sans Bold has Arial's metrics.
install -m 644 /usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf \
  "$res/fonts/Arial-Bold.ttf"
install -m 644 /usr/share/doc/fonts-liberation2/copyright "$res/fonts/LICENSE-LiberationSans.txt"

# A condensed bold sans with TrueType outlines stands in for the Franklin Gothic look.
install -m 644 /usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf \
  "$res/franklin-gothic.ttf"
install -m 644 /usr/share/doc/fonts-dejavu-core/copyright "$res/LICENSE-DejaVu.txt"

# The bitmap fonts are rendered from League Spartan and stay under its licence.
install -m 644 /usr/share/doc/fonts-league-spartan/copyright "$res/LICENSE-LeagueSpartan.txt"
