#!/usr/bin/env bash
# Compiles the engine and framework libraries and the OpenGL ES renderer (platform/render_gl,
# library kestrel_render_gl: WebGL2 there) with Debian's emscripten, so that code a browser
# could not run is caught at once; then runs the determinism tests (the recorded physics and
# tween hashes) built for WebAssembly with node.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --wasm
export NODE_PATH=/usr/share/nodejs
cmake --preset wasm >/dev/null
cmake --build --preset wasm
# The renderer is a library of its own: make sure it was part of the build.
cmake --build --preset wasm --target kestrel_render_gl
# The recorded physics and tween hashes, as the browser's build computes them.
cmake --build --preset wasm --target kestrel_determinism_tests
node --no-experimental-fetch build/wasm/tests/wasm/kestrel_determinism_tests.js
