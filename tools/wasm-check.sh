#!/usr/bin/env bash
# Compiles the engine and framework libraries with Debian's emscripten, so that code a
# browser could not run is caught at once.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --wasm
export NODE_PATH=/usr/share/nodejs
cmake --preset wasm >/dev/null
cmake --build --preset wasm
