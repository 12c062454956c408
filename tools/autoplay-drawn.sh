#!/usr/bin/env bash
# One loop of the scripted player with drawing, under a virtual display: a picture every few
# game seconds into a scratch folder (or DIR). Fails when the run fails or draws no picture.
# Usage: tools/autoplay-drawn.sh [--keep DIR] [PROGRAM]
#   PROGRAM  the built game (default: build/release/app/orchardly, else build/dev/app/orchardly);
#            the script builds nothing
#   --keep DIR  write the pictures to DIR and keep them (default: a scratch folder, removed)
set -euo pipefail
cd "$(dirname "$0")/.."

keep=""
if [[ "${1:-}" == "--keep" ]]; then
  [[ -n "${2:-}" ]] || { echo "autoplay-drawn: --keep needs a folder" >&2; exit 2; }
  keep="$2"
  shift 2
fi
program="${1:-}"
if [[ -z "$program" ]]; then
  for candidate in build/release/app/orchardly build/dev/app/orchardly; do
    if [[ -x "$candidate" ]]; then program="$candidate"; break; fi
  done
fi
[[ -n "$program" && -x "$program" ]] || { echo "autoplay-drawn: no built game (build it first, or name it)" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "autoplay-drawn: xvfb-run is missing (tools/setup.sh)" >&2; exit 2; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
pictures="${keep:-$scratch/pictures}"
mkdir -p "$pictures"

# A fresh profile of its own, a picture every 4 game seconds and the last frame.
status=0
xvfb-run -a -s "-screen 0 720x1280x24 -noreset" \
  "$program" --autoplay --data-dir "$scratch/profile" --size 720x1280 \
  --screenshot-every 4 "$pictures" --screenshot "$pictures/last.png" >"$scratch/out.txt" 2>"$scratch/err.txt" || status=$?
cat "$scratch/out.txt"
if [[ $status -ne 0 ]]; then
  cat "$scratch/err.txt" >&2
  echo "autoplay-drawn: the run failed (exit $status)" >&2
  exit 1
fi
count=$(find "$pictures" -name '*.png' -size +1k | wc -l)
if [[ $count -eq 0 || ! -s "$pictures/last.png" ]]; then
  cat "$scratch/err.txt" >&2
  echo "autoplay-drawn: no pictures were drawn" >&2
  exit 1
fi
echo "autoplay-drawn: $count pictures${keep:+ in $keep}"
