#!/usr/bin/env bash
# Builds the release programs and runs the profile tool on the shipped assets.
#   tools/profile.sh [kestrel-profile arguments]    default: show
# Standard output is the tool's alone (show prints only the JSON); the build talks on standard error.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh >&2
cmake --preset release >/dev/null
cmake --build --preset release --target kestrel-profile >&2
if [[ $# -eq 0 ]]; then set -- show; fi
exec build/release/app/kestrel-profile "$@"
