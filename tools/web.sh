#!/usr/bin/env bash
# Builds the game for phone browsers (Debian's emscripten, preset web) and serves it on this
# machine: open the printed address (a phone on the same machine's browser, or desktop
# developer tools in phone mode).
#   tools/web.sh [PORT]      default port 8080; tools/web.sh --build only builds
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --web
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web
[[ "${1:-}" == "--build" ]] && exit 0
port="${1:-8080}"
echo "Serving http://127.0.0.1:$port/orchardly.html (Ctrl+C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/app
