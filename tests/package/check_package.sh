#!/usr/bin/env bash
# Builds the Debian package from a finished build folder and checks that it
# carries the program, its menu entry and both icons, and that it names the
# Qt libraries it needs.
set -euo pipefail
build=$1
source=$2
desktop-file-validate "$source/ui/icons/formtool.desktop"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb=$(ls "$out"/formtool_*.deb)
listing=$(dpkg-deb -c "$deb")
for path in ./usr/bin/formtool ./usr/bin/formtool-sheet ./usr/share/applications/formtool.desktop \
  ./usr/share/icons/hicolor/32x32/apps/formtool.png ./usr/share/icons/hicolor/scalable/apps/formtool.svg; do
  grep -q " $path\$" <<<"$listing" || { echo "missing from the package: $path"; exit 1; }
done
# Nothing else: no test programs, benchmarks or headers.
files=$(grep -c '^-' <<<"$listing")
[ "$files" -eq 5 ] || { echo "expected 5 files, found $files:"; echo "$listing"; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libqt6widgets6' <<<"$depends" || { echo "Depends lacks Qt: $depends"; exit 1; }
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -q 'fonts-liberation' <<<"$recommends" || { echo "Recommends lacks the window's font: $recommends"; exit 1; }
echo "package ok: $(basename "$deb")"
