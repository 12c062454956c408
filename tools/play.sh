#!/usr/bin/env bash
# Builds the release game and opens the farm in a window.
#   tools/play.sh [orchardly arguments]    e.g. --scene showcase for the showcase
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "play.sh: no display (DISPLAY and WAYLAND_DISPLAY are not set); headless: tools/screenshot.sh, or xvfb-run -a build/release/app/orchardly --frames N --screenshot FILE.png [--script FILE]" >&2
  exit 1
fi
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target orchardly
exec build/release/app/orchardly "$@"
