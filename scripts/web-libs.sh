#!/usr/bin/env bash
# Builds the C libraries the game links (SDL2, SDL2_image with libwebp, SDL2_ttf, SDL2_mixer,
# FreeType, zlib, pugixml) for WebAssembly with emscripten, from Debian's own source packages, into a prefix in
# the user's cache folder. The prefix is keyed by emscripten's version, each source package's
# version and this script, so a second build reuses it and any change builds a fresh one.
# Prints the prefix's path as its last line.
#
# The machine's apt sources carry no deb-src lines: a private apt configuration, derived from
# the machine's own sources at run time, fetches the sources without touching the system's.
set -euo pipefail

cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/korvath-run/wasm"
jobs="$(( $(nproc) < 8 ? $(nproc) : 8 ))"  # the machine is shared
packages=(zlib pugixml freetype libwebp libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer)

log() { printf 'web-libs: %s\n' "$*" >&2; }

# --- a private apt that knows the source packages ----------------------------------------
apt_dir="$cache_root/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/sources.list.d"
derive_sources() {
  local out="$apt_dir/sources.list.d"
  rm -f "$out"/*
  shopt -s nullglob
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    # deb822 stanzas: the same archives, for source packages.
    sed -E 's/^Types:.*\bdeb\b.*$/Types: deb-src/' "$f" >"$out/$(basename "$f")"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -nE 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$f" >"$out/$(basename "$f")"
  done
  shopt -u nullglob
}
apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache::pkgcache="
          -o "Dir::Cache::srcpkgcache=" -o "APT::Sandbox::User=$(id -un)" -o "Debug::NoLocking=1")

# Newest version first, as apt lists them.
source_versions() {
  apt-cache "${apt_opts[@]}" showsrc "$1" 2>/dev/null |
    awk -v p="$1" '/^Package: /{ok=($2==p)} ok && /^Version: /{print $2}' | sort -u -r -V
}

lists_fresh() {
  [ -n "$(find "$apt_dir/lists" -maxdepth 1 -name '*Sources*' -mmin -1440 2>/dev/null | head -1)" ]
}
if ! lists_fresh; then
  derive_sources
  log "reading the source package lists"
  apt-get "${apt_opts[@]}" -qq update >&2
fi

# --- the cache key -------------------------------------------------------------------------
emcc_version="$(emcc --version | sed -n 1p)"
key_text="$emcc_version"$'\n'"$(sha256sum "$0" | cut -d' ' -f1)"
declare -A version
for p in "${packages[@]}"; do
  version[$p]="$(source_versions "$p" | head -1)"
  [ -n "${version[$p]}" ] || { log "no source package \"$p\" in the apt sources"; exit 1; }
  key_text+=$'\n'"$p ${version[$p]}"
done
key="$(printf '%s' "$key_text" | sha256sum | cut -c1-16)"
prefix="$cache_root/prefix-$key"
if [ -f "$prefix/.complete" ]; then
  log "cached in $prefix"
  echo "$prefix"
  exit 0
fi

# --- fetch and build ---------------------------------------------------------------------
work="$cache_root/build-$key"
rm -rf "$work" "$prefix"
# A build that stops half way leaves no prefix that looks complete.
trap '[ -f "$prefix/.complete" ] || rm -rf "$prefix"' EXIT
mkdir -p "$work/src" "$prefix"
fetch() {
  local p="$1" v dir="$work/src/$1"
  # The newest version listed may not be on the mirror yet: fall back to older ones.
  for v in $(source_versions "$p"); do
    rm -rf "$dir" && mkdir -p "$dir"
    if (cd "$dir" && apt-get "${apt_opts[@]}" -qq source "$p=$v" >/dev/null 2>&1); then
      # The version fetched, then its unpacked folder: the log names what is really built.
      echo "$v $(find "$dir" -maxdepth 1 -mindepth 1 -type d | head -1)"
      return 0
    fi
    log "$p $v could not be fetched; trying an older version"
  done
  log "no version of \"$p\" could be fetched"
  return 1
}

cmake_lib() {
  local src="$1"
  shift
  emcmake cmake -S "$src" -B "$src/wasm-build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$src/wasm-configure.log" 2>&1 ||
    { tail -30 "$src/wasm-configure.log" >&2; return 1; }
  cmake --build "$src/wasm-build" -j"$jobs" >"$src/wasm-build.log" 2>&1 ||
    { tail -30 "$src/wasm-build.log" >&2; return 1; }
  cmake --install "$src/wasm-build" >/dev/null
}

export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
# No builder's folder ends up in the program (assertions name their source files).
export CFLAGS="-ffile-prefix-map=$work/src=/src -ffile-prefix-map=$prefix=/prefix"
export CXXFLAGS="$CFLAGS"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
for p in "${packages[@]}"; do
  read -r fetched src <<<"$(fetch "$p")" || true
  [ -n "${src:-}" ] || { log "no unpacked source of $p"; exit 1; }
  log "building $p $fetched ($(basename "$src"))"
  case "$p" in
    zlib)
      # Its CMake file wants Windows files the Debian source leaves out; configure is plain.
      (cd "$src" && emconfigure ./configure --static --prefix="$prefix" &&
        emmake make -j"$jobs" libz.a && emmake make install) >"$src/wasm-build.log" 2>&1 ||
        { tail -30 "$src/wasm-build.log" >&2; exit 1; } ;;
    pugixml)
      cmake_lib "$src" -DPUGIXML_BUILD_TESTS=OFF ;;
    freetype)
      cmake_lib "$src" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON ;;
    libwebp)
      # The decoder is all SDL2_image needs; the command-line tools would want more libraries.
      cmake_lib "$src" -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF \
        -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF \
        -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF \
        -DWEBP_ENABLE_SIMD=OFF -DWEBP_USE_THREAD=OFF ;;
    libsdl2)
      cmake_lib "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF ;;
    libsdl2-image)
      cmake_lib "$src" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON \
        -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
        -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
        -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF \
        -DSDL2IMAGE_WEBP=ON -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF ;;
    libsdl2-ttf)
      cmake_lib "$src" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF ;;
    libsdl2-mixer)
      cmake_lib "$src" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
        -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
        -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB \
        -DSDL2MIXER_WAVE=ON -DSDL2MIXER_MP3=OFF ;;
  esac
done

# nlohmann-json is header-only: the Debian package's headers and CMake files serve as they are.
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"

printf '%s\n' "$key_text" >"$prefix/.complete"
rm -rf "$work"
# Older builds of the libraries are of no more use.
find "$cache_root" -maxdepth 1 \( -name 'prefix-*' -o -name 'build-*' \) ! -name "prefix-$key" \
  -exec rm -rf {} +
log "built into $prefix"
echo "$prefix"
