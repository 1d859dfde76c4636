#!/usr/bin/env bash
# Fonts: renders the bitmap fonts, and cuts the two TrueType fonts from Debian's font packages
# down to the glyphs the game sets (printable ASCII: every text it draws), under the file names
# the game uses, with their licences. Outlines, hinting, kerning and names stay as they are, so
# the text on screen does not change; the files are a twentieth of the size.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
res="${1:-$here/../../../Resources}"
mkdir -p "$res/fonts"

/usr/bin/python3 "$here/make_fonts.py" "$res"

subset() {
  /usr/bin/python3 -m fontTools.subset "$1" --output-file="$2" --unicodes=U+0020-007E \
    --layout-features='*' --legacy-kern --hinting --notdef-outline --name-IDs='*' \
    --name-languages='*' --name-legacy
  chmod 644 "$2"
}

# "Arial-Bold" is looked up as fonts/Arial-Bold.ttf: Liberation Sans Bold has Arial's metrics.
subset /usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf "$res/fonts/Arial-Bold.ttf"
install -m 644 /usr/share/doc/fonts-liberation2/copyright "$res/fonts/LICENSE-LiberationSans.txt"

# A condensed bold sans with TrueType outlines stands in for the Franklin Gothic look.
subset /usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf "$res/franklin-gothic.ttf"
install -m 644 /usr/share/doc/fonts-dejavu-core/copyright "$res/LICENSE-DejaVu.txt"

# The bitmap fonts are rendered from League Spartan and stay under its licence.
install -m 644 /usr/share/doc/fonts-league-spartan/copyright "$res/LICENSE-LeagueSpartan.txt"
