#!/usr/bin/env bash
# Builds what the package ships, without the tests, and the Debian package:
# build/formtool_<version>_amd64.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh program package
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DFORMTOOL_BUILD_TESTS=OFF
cmake --build build -j "$(nproc)"
cd build
cpack -G DEB
