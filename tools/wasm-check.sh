#!/usr/bin/env bash
# Compiles the engine and framework libraries and the OpenGL ES renderer (platform/render_gl,
# library kestrel_render_gl: WebGL2 there) with Debian's emscripten, so that code a browser
# could not run is caught at once; then runs the determinism tests (the recorded physics and
# tween hashes) built for WebAssembly with node.
#   tools/wasm-check.sh [--hashes]    --hashes: only the determinism tests and what they need
#                                      (the browser build already compiles every library)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --wasm
export NODE_PATH=/usr/share/nodejs
cmake --preset wasm >/dev/null
if [[ "${1:-}" != "--hashes" ]]; then
  cmake --build --preset wasm
  # The renderer is a library of its own: make sure it was part of the build.
  cmake --build --preset wasm --target kestrel_render_gl
fi
# The recorded physics and tween hashes, as the browser's build computes them.
cmake --build --preset wasm --target kestrel_determinism_tests
node --no-experimental-fetch build/wasm/tests/wasm/kestrel_determinism_tests.js
