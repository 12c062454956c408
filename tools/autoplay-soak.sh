#!/usr/bin/env bash
# Soak of the scripted player: N loops (default 10) on freshly loaded farms, then the figures
# after the first and the last loop: what is alive in the scene (must be the same), the log's
# error lines (must be none) and the resident memory (reported; with --max-growth-kB K the run
# fails when it grew by more than K kB from the first loop to the last).
# Usage: tools/autoplay-soak.sh [--loops N] [--max-growth-kB K] [PROGRAM]
#   PROGRAM  the built game (default: build/release/app/orchardly, else build/dev/app/orchardly)
set -euo pipefail
cd "$(dirname "$0")/.."

loops=10
max_growth=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --loops) loops="${2:?--loops needs a number}"; shift 2 ;;
    --max-growth-kB) max_growth="${2:?--max-growth-kB needs a number}"; shift 2 ;;
    -*) echo "autoplay-soak: unknown option '$1'" >&2; exit 2 ;;
    *) break ;;
  esac
done
[[ "$loops" =~ ^[0-9]+$ && "$loops" -ge 2 ]] || { echo "autoplay-soak: --loops needs a number of 2 or more" >&2; exit 2; }
[[ -z "$max_growth" || "$max_growth" =~ ^[0-9]+$ ]] || { echo "autoplay-soak: --max-growth-kB needs a number" >&2; exit 2; }
program="${1:-}"
if [[ -z "$program" ]]; then
  for candidate in build/release/app/orchardly build/dev/app/orchardly; do
    if [[ -x "$candidate" ]]; then program="$candidate"; break; fi
  done
fi
[[ -n "$program" && -x "$program" ]] || { echo "autoplay-soak: no built game (build it first, or name it)" >&2; exit 2; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
started=$(date +%s)
status=0
"$program" --autoplay --loops "$loops" --report-counts --data-dir "$scratch/profile" \
  >"$scratch/out.txt" 2>"$scratch/err.txt" || status=$?
seconds=$(( $(date +%s) - started ))
if [[ $status -ne 0 ]]; then
  tail -20 "$scratch/out.txt"; cat "$scratch/err.txt" >&2
  echo "autoplay-soak: the run failed (exit $status)" >&2
  exit 1
fi

counts() { sed -n "s/^counts after loop $1: //p" "$scratch/out.txt"; }
memory() { sed -n "s/^memory after loop $1: \([0-9-]*\) kB resident$/\1/p" "$scratch/out.txt"; }
first_counts=$(counts 1); last_counts=$(counts "$loops")
first_kB=$(memory 1); last_kB=$(memory "$loops")
printf '%-16s %s; %s kB resident\n' "after loop 1:" "$first_counts" "$first_kB"
printf '%-16s %s; %s kB resident\n' "after loop $loops:" "$last_counts" "$last_kB"
growth=$(( last_kB - first_kB ))
echo "resident memory growth from loop 1 to loop $loops: $growth kB ($seconds s for $loops loops)"

failed=0
if [[ -z "$first_counts" || "$first_counts" != "$last_counts" ]]; then
  echo "autoplay-soak: what is alive after the last loop differs from the first" >&2; failed=1
fi
if grep -q '^counts after loop .*log errors [1-9]' "$scratch/out.txt"; then
  echo "autoplay-soak: a loop logged errors:" >&2; grep '^\[error\]' "$scratch/err.txt" | sort | uniq -c >&2; failed=1
fi
if [[ -n "$max_growth" && $growth -gt $max_growth ]]; then
  echo "autoplay-soak: resident memory grew by more than $max_growth kB" >&2; failed=1
fi
exit $failed
