#!/usr/bin/env bash
# Fails when a C++ file does not follow .clang-format (run `clang-format -i` on it).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || tools/setup.sh --format
git ls-files -z '*.cpp' '*.hpp' | xargs -0 clang-format --dry-run -Werror
