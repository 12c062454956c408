#!/usr/bin/env bash
# Builds the release game and opens the farm in a window.
#   tools/play.sh [orchardly arguments]    e.g. --scene showcase for the showcase
set -euo pipefail
# File names among the arguments are taken from where the command was typed.
here="$PWD"
cd "$(dirname "$0")/.."
root="$PWD"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  # The hint works on a fresh clone: this script builds the game, tools/setup.sh installs xvfb-run.
  setup=""
  command -v xvfb-run >/dev/null || setup="tools/setup.sh && "
  echo "play.sh: no display (DISPLAY and WAYLAND_DISPLAY are not set); headless: ${setup}xvfb-run -a -s '-screen 0 720x1280x24 -noreset' tools/play.sh --frames N --screenshot FILE.png [--script FILE], or tools/screenshot.sh FILE.png for the showcase" >&2
  exit 1
fi
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target orchardly
cd "$here"
exec "$root/build/release/app/orchardly" "$@"
