#!/usr/bin/env bash
# Builds everything and runs every test twice: once as shipped (g++), once
# built by clang with AddressSanitizer and UndefinedBehaviorSanitizer. Both
# replay the fuzz corpora through the fuzz targets' own code; the libFuzzer
# programs for long runs by hand are built with -DFORMTOOL_FUZZERS=ON (clang).
# Window tests run on Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh program tests package

# Every C++ file as .clang-format lays it out; a file that drifts fails here.
bash scripts/check_format.sh

# A decimal-comma locale, so the tests can check that regional settings never
# change how numbers are written. Where it cannot be made (no root, no locale
# data) the tests that need it report themselves skipped, by name.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  localedef -i de_DE -f UTF-8 de_DE.UTF-8 ||
    echo "de_DE.UTF-8 could not be generated: the tests that need it will be skipped" >&2
fi

# The print path test starts a print service of its own, which needs root;
# where the test command runs as root (CI) it must run, not skip.
if [ "$(id -u)" = 0 ]; then export FORMTOOL_REQUIRE_PRINT_TEST=1; fi

bash scripts/build.sh
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)")

# The benchmarks were built above; under the sanitizers they would only cost time.
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DFORMTOOL_SANITIZE=ON -DFORMTOOL_BUILD_BENCHMARKS=OFF
cmake --build build-asan -j "$(nproc)"
(cd build-asan && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)")
