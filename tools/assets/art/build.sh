#!/usr/bin/env bash
# Regenerates every picture and sprite document of the game into Resources/ and the contact
# sheet into docs/art/ (or everything into the folder given as the first argument).
# Deterministic: the same Debian packages give the same files byte for byte.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# Python with Pillow, librsvg and the fonts, installed with apt-get when they are missing.
KORVATH_WITH_ASSETS=1 "$here/../../../scripts/install-deps.sh"
# Debian's own interpreter: it is the one that sees python3-pil.
cd "$here"
exec /usr/bin/python3 -B -m korvath_art "$@"
