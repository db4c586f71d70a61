#!/usr/bin/env bash
# Builds everything and runs every test twice: once as shipped (g++), once
# built by clang with AddressSanitizer and UndefinedBehaviorSanitizer, which
# also replays the fuzz corpora and builds the fuzzers. Window tests run on
# Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)")

CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DFORMTOOL_SANITIZE=ON -DFORMTOOL_FUZZERS=ON
cmake --build build-asan -j "$(nproc)"
(cd build-asan && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)")
