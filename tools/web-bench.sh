#!/usr/bin/env bash
# The browser build's figures: the download per file as the server sends it, the time from
# navigation to the first frame in headless chromium, and frames per second on the phone
# viewport (390x844 at device scale 3, a 1170x2532 screen; software WebGL here, no GPU):
# standing and walking on the farm, then the whole loop as played, per step (walking, cut, push,
# slicer, pot, table, shop) on the benchmark's page (app/web/web_bench.cpp), normally and with
# chromium's CPU slowed 4x. About 8 minutes; not part of CI.
#   tools/web-bench.sh [--no-build]
#   ORCHARDLY_BENCH_LOOP=0 tools/web-bench.sh    without the loop
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ "${1:-}" != "--no-build" ]]; then
  tools/web.sh --build
  NODE_PATH=/usr/share/nodejs cmake --build --preset web --target orchardly_bench
fi
tools/web-size.sh
cd tests/web
node bench.mjs
