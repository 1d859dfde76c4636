#!/usr/bin/env bash
# Builds the web version of the game into build/web/ (index.html and what it loads): the same
# engine and game compiled to WebAssembly by Debian's emscripten, over libraries built from
# Debian's source packages (scripts/web-libs.sh, cached in the user's cache folder). Beside
# every file that compresses it writes a Brotli and a gzip copy, and it writes the offline
# worker with the hash of every file (web/publish.mjs): the same sources give the same bytes.
#   --serve     then serve build/web/ on 127.0.0.1 until stopped
#   --port N    the port to serve on (default 8080)
set -euo pipefail
cd "$(dirname "$0")/.."

serve=0
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=1 ;;
    --port) port="${2:?--port needs a number}"; shift ;;
    --port=*) port="${1#--port=}" ;;
    -h|--help) sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option \"$1\" (try --help)" >&2; exit 2 ;;
  esac
  shift
done
case "$port" in ''|*[!0-9]*) echo "web.sh: --port wants a number, not \"$port\"" >&2; exit 2 ;; esac

KORVATH_WITH_WEB=1 ./scripts/install-deps.sh
# emscripten's JavaScript tools use Debian's node modules, which a node from elsewhere misses.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
prefix="$(./scripts/web-libs.sh | tail -1)"

cmake_dir=build/web-cmake
mkdir -p build
# A new library prefix (new versions) needs a fresh configuration.
[ "$(cat "$cmake_dir/.prefix" 2>/dev/null)" = "$prefix" ] || rm -rf "$cmake_dir"
mkdir -p "$cmake_dir" && echo "$prefix" >"$cmake_dir/.prefix"
emcmake cmake -S . -B "$cmake_dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_ROOT_PATH="$prefix" >"$cmake_dir.configure.log" 2>&1 ||
  { cat "$cmake_dir.configure.log" >&2; exit 1; }
cmake --build "$cmake_dir" --target korvath-run -j"$(( $(nproc) < 8 ? $(nproc) : 8 ))"
# The game's button table as JSON, for the browser test and benchmark (web/tests/buttons.mjs).
c++ -std=c++20 -O1 -Wall -Wextra -Wpedantic -I. -IClasses tools/buttons/main.cpp \
  -o "$cmake_dir/buttons"
"$cmake_dir/buttons" >"$cmake_dir/buttons.json"

out=build/web
rm -rf "$out"
mkdir -p "$out/icons" "$out/music"
cp "$cmake_dir"/korvath-run.{js,wasm,data} "$out/"
cp "$cmake_dir"/music/* "$out/music/"
cp web/index.html web/korvath.js web/korvath.css web/manifest.webmanifest "$out/"
# The game's own icon, as the desktop install has it, and the page's maskable one.
cp desktop/icons/org.korvath.KorvathRun.svg "$out/icons/icon.svg"
for size in 256 512; do
  cp "desktop/icons/$size/org.korvath.KorvathRun.png" "$out/icons/icon-$size.png"
done
cp web/icons/icon-maskable-512.png "$out/icons/"

# The packer names the package with a random id on every build; the data's own hash serves as
# well, and the same sources then give the same files.
ids=$(grep -oE '"package_uuid":"[0-9a-f-]+"' "$out/korvath-run.js" | wc -l)
[ "$ids" = 1 ] || { echo "web.sh: korvath-run.js holds $ids package ids, not one" >&2; exit 1; }
id=$(sha256sum "$out/korvath-run.data" |
  sed -E 's/^(.{8})(.{4})(.{4})(.{4})(.{12}).*/\1-\2-\3-\4-\5/')
sed -i -E "s/\"package_uuid\":\"[0-9a-f-]+\"/\"package_uuid\":\"$id\"/" "$out/korvath-run.js"

# Compressed copies beside the files, and the offline worker with its list of files.
version=$(node web/publish.mjs "$out")
plain=$(find "$out" -type f ! -name '*.br' ! -name '*.gz' -printf '%s\n' | awk '{s += $1} END {print s}')
sent=$(cd "$out" && find . -type f ! -name '*.br' ! -name '*.gz' | while read -r f; do
  if [ -f "$f.br" ]; then stat -c %s "$f.br"; else stat -c %s "$f"; fi
done | awk '{s += $1} END {print s}')
echo "web build: $out/ (version $version): $((plain / 1024)) KiB, $((sent / 1024)) KiB sent with Brotli"

if [ "$serve" = 1 ]; then
  exec node web/serve.mjs "$out" "$port"
fi
