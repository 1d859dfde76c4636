#!/usr/bin/env bash
# Regenerates every generated asset in Resources/ (and the art contact sheet in docs/art/):
# pictures and sprite documents, bitmap and TrueType fonts, particles, sounds and music.
# Installs the Debian packages the generators need first (scripts/install-deps.sh).
# Deterministic: the same packages give the same files byte for byte.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
res="$here/../../Resources"

KORVATH_WITH_ASSETS=1 "$here/../../scripts/install-deps.sh"

# Python's own caches stay out of the tree; Debian's interpreter is the one with python3-pil.
export PYTHONDONTWRITEBYTECODE=1
"$here/art/build.sh"
"$here/fonts/build.sh" "$res"
/usr/bin/python3 "$here/particles/make_particles.py" "$res"
"$here/sounds/build.sh" "$res"
