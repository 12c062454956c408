#!/usr/bin/env bash
# Prints the browser build's download per file, raw and gzip-compressed; fails when the whole
# compressed download is over its budget: 600 KB for the whole game. tools/web-code-size.py
# shows where the program's bytes go.
set -euo pipefail
cd "$(dirname "$0")/../build/web/app"
total=0
printf '%-16s %10s %10s\n' file bytes gzip
for file in orchardly.html orchardly.js orchardly.wasm orchardly.data; do
  raw=$(wc -c <"$file")
  packed=$(gzip -9c "$file" | wc -c)
  total=$((total + packed))
  printf '%-16s %10d %10d\n' "$file" "$raw" "$packed"
done
printf '%-16s %10s %10d (%d KB; budget 600 KB)\n' total '' "$total" $((total / 1024))
[[ $total -le $((600 * 1024)) ]]
