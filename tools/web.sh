#!/usr/bin/env bash
# Builds the game for phone browsers (Debian's emscripten, preset web) and serves it as a phone
# downloads it (tools/web-serve.py: precompressed, with its types and cache headers).
#   tools/web.sh [PORT]           this machine only: http://127.0.0.1:PORT/orchardly.html (default 8080)
#   tools/web.sh --lan [PORT]     also phones on the same network (the address is printed)
#   tools/web.sh --build          only builds
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --web
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web
[[ "${1:-}" == "--build" ]] && exit 0
host=127.0.0.1
if [[ "${1:-}" == "--lan" ]]; then host=0.0.0.0; shift; fi
echo "(Ctrl+C stops)"
exec python3 tools/web-serve.py --host "$host" --port "${1:-8080}" build/web/app
