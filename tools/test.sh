#!/usr/bin/env bash
# Builds everything (debug, warnings as errors) and runs every test.
#   tools/test.sh [preset]    preset: dev (default), asan, release
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
tools/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
