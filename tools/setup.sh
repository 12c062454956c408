#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs, if any is missing.
#   tools/setup.sh          native build, tests and benchmarks
#   tools/setup.sh --wasm   also the WebAssembly toolchain
#   tools/setup.sh --format also clang-format
#   tools/setup.sh --web    the browser build and its tests: emscripten, the font subsetter,
#                           chromium and npm's playwright-core (in tests/web/node_modules)
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config nlohmann-json3-dev libglm-dev libgtest-dev libbenchmark-dev)
# The game's window and renderer (GLFW, OpenGL ES 3.0, stb), and a virtual display with Mesa's
# software rasteriser for headless screenshots and their test.
packages+=(libglfw3-dev libgles-dev libegl-dev libstb-dev libgl1-mesa-dri xvfb xauth)
packages+=(libopenal-dev)  # sound output: OpenAL Soft
if [[ "${1:-}" == "--wasm" ]]; then
  packages+=(emscripten nodejs)
fi
if [[ "${1:-}" == "--format" ]]; then
  packages+=(clang-format)
fi
if [[ "${1:-}" == "--web" ]]; then
  # fonttools: pyftsubset cuts the font to the game's characters at build time.
  # brotli and zopfli: the served files are precompressed at build time, Brotli and gzip (zopfli
  # writes a smaller gzip than gzip -9; it also deflates the icons).
  packages+=(emscripten nodejs fonttools chromium brotli zopfli)
  # npm comes with some nodejs builds; Debian's own package only where it doesn't.
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [[ "${1:-}" == "--web" ]]; then
  # The browser tests' driver, pinned by tests/web/package-lock.json; it uses Debian's chromium.
  web_tests="$(cd "$(dirname "$0")/.." && pwd)/tests/web"
  if [[ ! -d "$web_tests/node_modules/playwright-core" ]]; then
    (cd "$web_tests" && npm ci --no-audit --no-fund --ignore-scripts)
  fi
fi
