#!/usr/bin/env bash
# Builds the release programs and runs the profile tool on the shipped assets.
#   tools/profile.sh [kestrel-profile arguments]    default: show
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target kestrel-profile
if [[ $# -eq 0 ]]; then set -- show; fi
exec build/release/app/kestrel-profile "$@"
