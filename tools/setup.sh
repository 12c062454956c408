#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs, if any is missing.
#   tools/setup.sh          native build, tests and benchmarks
#   tools/setup.sh --wasm   also the WebAssembly toolchain
#   tools/setup.sh --format also clang-format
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

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
