#!/usr/bin/env bash
# The browser build's figures: the download per file (gzip -9, as a server would send it), the
# time from navigation to the first frame in headless chromium, and frames per second on the
# phone viewport (390x844 at device scale 3; software WebGL here, no GPU).
#   tools/web-bench.sh [--no-build]
set -euo pipefail
cd "$(dirname "$0")/.."
[[ "${1:-}" == "--no-build" ]] || tools/web.sh --build
tools/web-size.sh
cd tests/web
node bench.mjs
