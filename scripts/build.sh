#!/usr/bin/env bash
# Configures and builds everything into ./build: the window, the sheet
# program, the tests and the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh program tests package
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DFORMTOOL_BUILD_TESTS=ON
cmake --build build -j "$(nproc)"
