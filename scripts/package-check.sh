#!/usr/bin/env bash
# Installs the game from a build folder into a scratch prefix and checks it as a Linux desktop
# expects it: the desktop entry and the AppStream metainfo validate, the icons and the man
# page are in place, and the installed game runs from another folder, finding its resources
# beside itself (and says so in one line, exit code 1, when they are gone). Then packs the
# Debian package, checks that apt would install it, and runs the game from the unpacked
# package.
set -euo pipefail
build="$(cd "${1:?usage: package-check.sh BUILD_DIR}" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
id=org.korvath.KorvathRun
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

# Runs the game headless from the scratch folder; it must exit 0 and log no problem.
play() {
  local exe="$1" name="$2"
  if ! (cd "$tmp" && "$exe" --headless --frames 30 --data-dir "$tmp/data-$name" \
      --screenshot "$tmp/$name.png") >"$tmp/$name.log" 2>&1; then
    echo "package-check: the $name game failed:"; cat "$tmp/$name.log"; exit 1
  fi
  if grep -E '\[(error|warn)\]' "$tmp/$name.log"; then
    echo "package-check: the $name game logged problems"; exit 1
  fi
  [ -s "$tmp/$name.png" ] || { echo "package-check: the $name game drew nothing"; exit 1; }
}

prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net --no-color "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null
for size in 16 24 32 48 64 128 256 512; do
  [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" ] ||
    { echo "package-check: no ${size}x${size} icon"; exit 1; }
done
[ -s "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ] || { echo "package-check: no SVG icon"; exit 1; }
[ -s "$prefix/share/man/man6/korvath-run.6" ] || { echo "package-check: no man page"; exit 1; }
play "$prefix/bin/korvath-run" installed
echo "package-check: installed game ok"

mv "$prefix/share/korvath-run" "$prefix/share/korvath-run.away"
status=0
(cd "$tmp" && "$prefix/bin/korvath-run" --headless --frames 1 --data-dir "$tmp/data-away") \
  >"$tmp/away.log" 2>&1 || status=$?
if [ "$status" -ne 1 ] || [ "$(wc -l <"$tmp/away.log")" -ne 1 ]; then
  echo "package-check: missing resources gave exit code $status and:"; cat "$tmp/away.log"; exit 1
fi

(cd "$build" && cpack -G DEB -B "$tmp/package" >/dev/null)
deb="$(ls "$tmp"/package/*.deb)"
apt-get install --simulate "$deb" >"$tmp/apt.log" 2>&1 ||
  { echo "package-check: apt would not install the package:"; cat "$tmp/apt.log"; exit 1; }
dpkg-deb -x "$deb" "$tmp/root"
play "$tmp/root/usr/bin/korvath-run" packaged
echo "package-check: Debian package ok ($(basename "$deb"))"
