#!/usr/bin/env bash
# Prints the browser build's download per file as tools/web-serve.py sends it to a browser that
# takes Brotli and gzip (the bytes that travel); fails when the whole download is over its
# budget: 600 KB for the whole game. tools/web-code-size.py shows where the program's bytes go.
set -euo pipefail
cd "$(dirname "$0")/.."
python3 tools/web-serve.py --measure --budget $((600 * 1024)) build/web/app
