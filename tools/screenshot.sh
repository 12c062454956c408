#!/usr/bin/env bash
# Draws docs/screenshot.png with the game itself, headless (a virtual display when there is no
# screen), from the scripted input in tools/screenshot.script.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target orchardly
# A fresh profile of its own: the picture doesn't depend on, or change, the player's.
profile="$(mktemp -d)"
trap 'rm -rf "$profile"' EXIT
run=(build/release/app/orchardly --data-dir "$profile" --scene showcase --size 720x1280 --frame-time 0.05 --frames 4
     --script tools/screenshot.script --screenshot docs/screenshot.png)
if [[ -z "${DISPLAY:-}" ]]; then
  run=(xvfb-run -a -s "-screen 0 720x1280x24 -noreset" "${run[@]}")
fi
"${run[@]}"
echo "wrote docs/screenshot.png"
