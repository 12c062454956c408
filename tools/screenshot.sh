#!/usr/bin/env bash
# Draws docs/screenshot.png with the game itself, headless (a virtual display when there is no
# screen), from the scripted input in tools/screenshot.script.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target orchardly
run=(build/release/app/orchardly --scene showcase --size 720x1280 --frame-time 0.05 --frames 4
     --script tools/screenshot.script --screenshot docs/screenshot.png)
if [[ -z "${DISPLAY:-}" ]]; then
  run=(xvfb-run -a -s "-screen 0 720x1280x24 -noreset" "${run[@]}")
fi
"${run[@]}"
echo "wrote docs/screenshot.png"
