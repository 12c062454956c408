#!/usr/bin/env bash
# Compiles the engine and framework libraries and the OpenGL ES renderer (platform/render_gl,
# library kestrel_render_gl: WebGL2 there) with Debian's emscripten, so that code a browser
# could not run is caught at once.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --wasm
export NODE_PATH=/usr/share/nodejs
cmake --preset wasm >/dev/null
cmake --build --preset wasm
# The renderer is a library of its own: make sure it was part of the build.
cmake --build --preset wasm --target kestrel_render_gl
