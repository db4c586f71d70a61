#!/usr/bin/env bash
# Builds the program and starts it; under Xvfb when there is no display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" ./build/ui/formtool
fi
exec ./build/ui/formtool
