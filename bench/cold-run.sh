#!/usr/bin/env bash
# A cold analysis of one real module by quarlo-golang and by staticcheck, side
# by side: the runs alternate, so that a drift of the shared machine's speed
# touches both alike. For each run it prints the wall time, the peak resident
# memory of the largest single process and the peak of the memory of all the
# processes alive at once (the analyzer, its front end and the go commands
# they start), then the medians and their ratios.
#
# Cold means that neither tool keeps anything of an earlier analysis: each
# starts every run with an empty cache of its own (quarlo-golang's result
# cache in a scratch directory, which the run fills, as a first run does).
# The go build cache is shared and warmed before the first timed
# run, so that both load the same export data.
#
# Usage: [RUNS=3] bench/cold-run.sh MODULE@VERSION [BUILD_DIR]
#   e.g. bench/cold-run.sh golang.org/x/tools@v0.52.0
# Needs the Go module proxy (or a module cache holding the module, its
# requirements and staticcheck's sources). Every rule is on (-R ALL=on).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
module=${1:?usage: bench/cold-run.sh MODULE@VERSION [BUILD_DIR]}
build=${2:-$top/build}
runs=${RUNS:-3}
. "$top/bench/common.sh"
require_built "$build/bin" quarlo-golang quarlo-golang-frontend
peak="$top/bench/process-tree-peak.py"

work=$top/bench/work/cold-run
prepare_versus "$work" "$module"

# quarlo and staticcheck run one analysis and print its figures.
quarlo() {
  rm -rf "$work/quarlo-cache"
  (cd "$work/module" && "$peak" "$work/figures" "$build/bin/quarlo-golang" analyze . \
    -R ALL=on --cache-dir "$work/quarlo-cache" -o "$work/report.json" > /dev/null)
  cat "$work/figures"
}
staticcheck() {
  rm -rf "$work/staticcheck-cache"
  (cd "$work/module" && XDG_CACHE_HOME=$work/staticcheck-cache \
    "$peak" "$work/figures" "$work/bin/staticcheck" ./... > /dev/null 2>&1 || true)
  cat "$work/figures"
}

# Warm the build cache for both.
quarlo > /dev/null
staticcheck > /dev/null

: > "$work/quarlo.runs"
: > "$work/staticcheck.runs"
for ((i = 1; i <= runs; i++)); do
  if ((i % 2)); then
    q=$(quarlo); s=$(staticcheck)
  else
    s=$(staticcheck); q=$(quarlo)
  fi
  echo "$q" >> "$work/quarlo.runs"
  echo "$s" >> "$work/staticcheck.runs"
  echo "run $i: quarlo-golang $q"
  echo "run $i: staticcheck   $s"
done

summary() {  # summary FIELD: quarlo's median, staticcheck's median and their ratio
  local q s
  q=$(field "$1" < "$work/quarlo.runs" | median)
  s=$(field "$1" < "$work/staticcheck.runs" | median)
  printf '%-14s quarlo-golang %12s   staticcheck %12s   ratio %.3f\n' "$1" "$q" "$s" \
    "$(echo "$q / $s" | bc -l)"
}
echo "medians over $runs runs:"
summary wall_seconds
summary largest_kib
summary sum_kib
echo "report: $work/report.json ($(grep -c '"code"' "$work/report.json") warnings)"
