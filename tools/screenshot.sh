#!/usr/bin/env bash
# Draws the showcase with the game itself, headless (a virtual display when there is no screen),
# from the scripted input in tools/screenshot.script.
#   tools/screenshot.sh [FILE.png]   default: build/screenshot.png
# (tools/screenshot.sh docs/screenshot.png redraws the picture docs/rendering.md shows.)
set -euo pipefail
out="${1:-}"
[[ $# -le 1 ]] || { echo "screenshot.sh: one picture at a time: tools/screenshot.sh [FILE.png]" >&2; exit 2; }
# A name given is taken from where the command was typed.
[[ -z "$out" || "$out" == /* ]] || out="$PWD/$out"
cd "$(dirname "$0")/.."
out="${out:-$PWD/build/screenshot.png}"
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target orchardly
# A fresh profile of its own: the picture doesn't depend on, or change, the player's.
profile="$(mktemp -d)"
trap 'rm -rf "$profile"' EXIT
run=(build/release/app/orchardly --data-dir "$profile" --scene showcase --size 720x1280 --frame-time 0.05 --frames 4
     --script tools/screenshot.script --screenshot "$out")
if [[ -z "${DISPLAY:-}" ]]; then
  run=(xvfb-run -a -s "-screen 0 720x1280x24 -noreset" "${run[@]}")
fi
"${run[@]}"
echo "wrote $out"
