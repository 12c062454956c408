#!/usr/bin/env bash
# Builds the release game and opens it in a window (the showcase scene until the farm exists).
#   tools/play.sh [orchardly arguments]    default: --scene showcase
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target orchardly
if [[ $# -eq 0 ]]; then set -- --scene showcase; fi
exec build/release/app/orchardly "$@"
