#!/usr/bin/env bash
# Builds the browser game once and tests it in Debian's chromium (headless, a 390x844 phone at
# device scale 3 with touch), driven by npm's playwright-core (tests/web/); fails when the
# compressed download is over its budget (tools/web-size.sh).
#   tools/web-test.sh            the tests; the page's picture goes to build/web/web-screenshot.png
#   tools/web-test.sh --picture  also copies that picture to docs/web-screenshot.png
set -euo pipefail
cd "$(dirname "$0")/.."
tools/web.sh --build
tools/web-size.sh
cd tests/web
node --test web.test.mjs
if [[ "${1:-}" == "--picture" ]]; then cp ../../build/web/web-screenshot.png ../../docs/web-screenshot.png; fi
