#!/usr/bin/env bash
# Installs every Debian 12 package the game, its tests and its benchmarks need.
# Runs apt-get directly as root, through sudo otherwise. Safe to run again.
set -euo pipefail
packages=(
  build-essential cmake pkg-config clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libpugixml-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  time python3
  desktop-file-utils appstream dpkg-dev
  libcpp-httplib-dev libsqlite3-dev libpqxx-dev libssl-dev postgresql-15
)
if [ "${KORVATH_WITH_FUZZ:-0}" = 1 ]; then packages+=(clang libclang-rt-14-dev); fi
# The asset generators (tools/assets/build-all.sh).
if [ "${KORVATH_WITH_ASSETS:-0}" = 1 ]; then
  packages+=(python3 python3-pil python3-fonttools librsvg2-bin vorbis-tools
             fonts-league-spartan fonts-liberation2 fonts-dejavu-core)
fi
# The web build (scripts/web.sh) and its browser test.
if [ "${KORVATH_WITH_WEB:-0}" = 1 ]; then
  packages+=(emscripten dpkg-dev)
  command -v node >/dev/null || packages+=(nodejs)
fi
if [ "${KORVATH_WITH_BROWSER:-0}" = 1 ]; then
  packages+=(chromium)
  command -v npm >/dev/null || packages+=(npm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
