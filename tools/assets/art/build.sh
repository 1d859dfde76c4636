#!/usr/bin/env bash
# Regenerates every picture and sprite document of the game into Resources/ and the contact
# sheet into docs/art/. Deterministic: the same tools give the same files byte for byte.
# Installs its Debian tools with apt-get when they are missing (through sudo when not root).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
packages=(python3 python3-pil librsvg2-bin fonts-league-spartan fonts-liberation2 fonts-dejavu-core)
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
# Debian's own interpreter: it is the one that sees python3-pil.
cd "$here"
exec /usr/bin/python3 -B -m korvath_art "$@"
