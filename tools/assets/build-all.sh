#!/usr/bin/env bash
# Regenerates every generated asset in Resources/ (and the art contact sheet in docs/art/):
# pictures and sprite documents, bitmap and TrueType fonts, particles, sounds and music.
# Installs the Debian packages the generators need first (through sudo when not root).
# Deterministic: the same packages give the same files byte for byte.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
res="$here/../../Resources"

packages=(python3 python3-pil librsvg2-bin lame
          fonts-league-spartan fonts-liberation2 fonts-dejavu-core)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Python's own caches stay out of the tree; Debian's interpreter is the one with python3-pil.
export PYTHONDONTWRITEBYTECODE=1
"$here/art/build.sh"
"$here/fonts/build.sh" "$res"
/usr/bin/python3 "$here/particles/make_particles.py" "$res"
"$here/sounds/build.sh" "$res"
