#!/usr/bin/env bash
# Installs the Debian packages of the named groups, when any is missing:
#   program  compiler, CMake, Ninja, Qt, CUPS's library and the window's font
#   display  Xvfb, to run the window where there is no display
#   tests    GoogleTest, Google Benchmark, the locale data, clang-format, clang with its
#            sanitizer and fuzzer runtimes, llvm for readable reports and lld, clang's
#            faster linker; CUPS, the cups-pdf driver and poppler-utils for the test
#            that prints a sheet
#   package  what builds the Debian package and checks it
set -euo pipefail
packages=()
for group in "$@"; do
  case "$group" in
    program) packages+=(g++ cmake ninja-build qt6-base-dev libcups2-dev fonts-liberation) ;;
    display) packages+=(xvfb xauth) ;;
    tests) packages+=(libgtest-dev libbenchmark-dev locales clang-format clang libclang-rt-14-dev llvm lld
                      cups printer-driver-cups-pdf poppler-utils) ;;
    package) packages+=(dpkg-dev file desktop-file-utils lintian appstream) ;;
    *) echo "unknown group: $group (program, display, tests, package)" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
