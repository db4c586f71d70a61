#!/usr/bin/env bash
# Builds the program and its Debian package: build/formtool_<version>_amd64.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd build
cpack -G DEB
