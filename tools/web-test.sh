#!/usr/bin/env bash
# Builds the browser game once and tests it in Debian's chromium (headless, a 390x844 phone at
# device scale 3 with touch), driven by npm's playwright-core (tests/web/); fails when the
# download as served is over its budget (tools/web-size.sh).
#   tools/web-test.sh            the tests; the page's picture goes to build/web/web-screenshot.png
#   tools/web-test.sh --picture  also copies it, the splash's and the offline farm's to docs/
set -euo pipefail
cd "$(dirname "$0")/.."
tools/web.sh --build
# The benchmark's page, which plays the loop as the scripted player played it (the wake lock's test).
NODE_PATH=/usr/share/nodejs cmake --build --preset web --target orchardly_bench
tools/web-size.sh
cd tests/web
node --test web.test.mjs
# The installed web app: served as measured, installable, offline, a new build, the splash.
node --test --test-timeout=300000 webapp.test.mjs
# The screen's wake lock through a minigame, on the benchmark's page.
node --test --test-timeout=300000 wakelock.test.mjs
if [[ "${1:-}" == "--picture" ]]; then
  for picture in web-screenshot.png web-splash.png web-app-offline.png; do cp "../../build/web/$picture" ../../docs/; done
fi
