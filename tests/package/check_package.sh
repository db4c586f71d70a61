#!/usr/bin/env bash
# Builds the Debian package from a finished build folder and checks it: the
# files it carries and nothing else, the libraries it depends on, its menu
# entry and AppStream metainfo, and lintian with no error or warning.
set -euo pipefail
build=$1
source=$2

# Every file of the package, one a line; a new program or page adds its line.
expected_files=(
  ./usr/bin/formtool
  ./usr/bin/formtool-sheet
  ./usr/share/applications/formtool.desktop
  ./usr/share/doc/formtool/changelog.gz
  ./usr/share/doc/formtool/copyright
  ./usr/share/icons/hicolor/32x32/apps/formtool.png
  ./usr/share/icons/hicolor/scalable/apps/formtool.svg
  ./usr/share/man/man1/formtool-sheet.1.gz
  ./usr/share/man/man1/formtool.1.gz
  ./usr/share/metainfo/org.example.formtool.metainfo.xml
)

desktop-file-validate "$source/ui/icons/formtool.desktop"
appstreamcli validate --no-net "$source/packaging/org.example.formtool.metainfo.xml"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb=$(ls "$out"/formtool_*.deb)

# Nothing missing and nothing else: no test programs, benchmarks or headers.
actual=$(dpkg-deb -c "$deb" | awk '/^-/ {print $NF}' | sort)
wanted=$(printf '%s\n' "${expected_files[@]}" | sort)
if [ "$actual" != "$wanted" ]; then
  echo "package files differ from the expected list (< expected, > in the package):"
  diff <(echo "$wanted") <(echo "$actual") || true
  exit 1
fi

depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libqt6widgets6' <<<"$depends" || { echo "Depends lacks Qt: $depends"; exit 1; }
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -q 'fonts-liberation' <<<"$recommends" || { echo "Recommends lacks the window's font: $recommends"; exit 1; }

# lintian: any error or warning fails, as does lintian itself failing; info
# and pedantic tags are shown.
status=0
report=$(lintian --fail-on error,warning -I --pedantic "$deb" 2>&1) || status=$?
report=$(grep -v '^running with root privileges' <<<"$report" || true)
[ -z "$report" ] || echo "$report"
[ "$status" -eq 0 ] || { echo "lintian failed the package (status $status)"; exit 1; }
echo "package ok: $(basename "$deb")"
