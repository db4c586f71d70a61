#!/usr/bin/env bash
# Builds the program alone and starts it; under Xvfb when there is no display.
set -euo pipefail
cd "$(dirname "$0")/.."
groups=(program)
no_display=false
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  no_display=true
  groups+=(display)
fi
bash scripts/deps.sh "${groups[@]}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DFORMTOOL_BUILD_TESTS=OFF
cmake --build build -j "$(nproc)" --target formtool
if "$no_display"; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" ./build/ui/formtool
fi
exec ./build/ui/formtool
