#!/usr/bin/env bash
# Measures loading a real module: the front end alone (its snapshot thrown
# away) against the whole path into the C++ model, the snapshot's size, the
# reader's throughput and the peak memory of each process.
#
# Usage: [RUNS=5] bench/load-module.sh [BUILD_DIR]   (default: build)
# Needs the Go module proxy (or a module cache holding golang.org/x/tools).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
frontend=$build/bin/quarlo-golang-frontend
bench=$build/bin/quarlo-golang-load-bench
. "$top/bench/common.sh"
require_built "$build/bin" quarlo-golang-frontend quarlo-golang-load-bench

# The module to load: golang.org/x/tools at the version the front end pins.
work=$top/bench/work/load-module  # its own: the other benchmarks keep theirs beside it
rm -rf "$work"
mkdir -p "$work"
copy_tools_module "$top" "$work/tools"
module=$work/tools

# Warm the build cache, so that both timed runs find the same export data;
# this run also keeps the snapshot, for its size and the reading figures.
"$frontend" load "$module" > "$work/snapshot" 2> /dev/null < /dev/null
bytes=$(stat -c %s "$work/snapshot")

seconds() { date +%s.%N; }
peak() { sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$1"; }

# The front end alone against the whole path (the runner starts the front
# end and reads into the model), in turn, so that a drift of the shared
# machine's speed touches both alike; the ratio is the median of the pairs.
# Standard input is not a pipe, so the front end alone does not watch it
# for its end (the runner keeps a pipe open instead).
runs=${RUNS:-5}
ratios=()
for ((i = 1; i <= runs; i++)); do
  start=$(seconds)
  /usr/bin/time -v -o "$work/frontend.time" "$frontend" load "$module" > /dev/null 2> /dev/null < /dev/null
  end=$(seconds)
  frontend_seconds=$(echo "$end - $start" | bc -l)
  whole=$("$bench" load "$frontend" "$module")
  whole_seconds=$(echo "$whole" | sed -n 's/.*load_seconds=\([0-9.]*\).*/\1/p')
  model_peak=$(echo "$whole" | sed -n 's/.* peak_rss_kib=\([0-9]*\).*/\1/p')
  ratio=$(echo "$whole_seconds / $frontend_seconds" | bc -l)
  ratios+=("$ratio")
  printf 'run %d: front end alone %.2f s (peak %s KiB), whole path %.2f s (C++ peak %s KiB), ratio %.3f\n' \
    "$i" "$frontend_seconds" "$(peak "$work/frontend.time")" "$whole_seconds" "$model_peak" "$ratio"
done
echo "$whole" | sed 's/^/  model: /'
median=$(printf '%s\n' "${ratios[@]}" | sort -g | sed -n "$(((runs + 1) / 2))p")

# Reading alone, from the saved snapshot.
read=$("$bench" read "$work/snapshot")

printf 'median ratio:         %.3f over %d pairs (target <= 1.15)\n' "$median" "$runs"
printf 'snapshot:             %s bytes\n' "$bytes"
echo "reading alone:        $(echo "$read" | head -1)"
