#!/usr/bin/env bash
# The second analysis of one real module by quarlo-golang and by staticcheck,
# side by side, each from its own cache filled by a first run: the runs
# alternate, so that a drift of the shared machine's speed touches both
# alike. Then the run after an edit of one file: quarlo-golang's warm run
# after a change, against its own cold run. Prints wall time and peak memory
# per run, the medians and their ratios, whether the warm and the edited
# reports equal those of runs without the cache, and the size of
# quarlo-golang's cache.
#
# Usage: [RUNS=5] bench/warm-run.sh MODULE@VERSION [EDITED_FILE [BUILD_DIR]]
#   e.g. bench/warm-run.sh golang.org/x/tools@v0.52.0 go/ast/astutil/util.go
# EDITED_FILE is a Go file of the module, relative to its root; the edit
# appends a function to it. Needs the Go module proxy (or a module cache
# holding the module, its requirements and staticcheck's sources).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
module=${1:?usage: bench/warm-run.sh MODULE@VERSION [EDITED_FILE [BUILD_DIR]]}
edited=${2:-}
build=${3:-$top/build}
runs=${RUNS:-5}
. "$top/bench/common.sh"
require_built "$build/bin" quarlo-golang quarlo-golang-frontend
peak="$top/bench/process-tree-peak.py"

work=$top/bench/work/warm-run
prepare_versus "$work" "$module"

# quarlo CACHE_ARGS... and staticcheck run one analysis and print its figures.
quarlo() {
  (cd "$work/module" && "$peak" "$work/figures" "$build/bin/quarlo-golang" analyze . \
    -R ALL=on "$@" -o "$work/report.json" > /dev/null)
  cat "$work/figures"
}
staticcheck() {
  (cd "$work/module" && XDG_CACHE_HOME=$work/staticcheck-cache \
    "$peak" "$work/figures" "$work/bin/staticcheck" ./... > /dev/null 2>&1 || true)
  cat "$work/figures"
}
ratio() { printf '%.3f' "$(echo "$1 / $2" | bc -l)"; }
cached=(--cache-dir "$work/quarlo-cache")

# The first runs fill both caches; the cold report is the reference.
rm -rf "$work/quarlo-cache" "$work/staticcheck-cache"
quarlo "${cached[@]}" > /dev/null
cp "$work/report.json" "$work/cold-report.json"
staticcheck > /dev/null

: > "$work/quarlo.runs"
: > "$work/staticcheck.runs"
for ((i = 1; i <= runs; i++)); do
  if ((i % 2)); then
    q=$(quarlo "${cached[@]}"); s=$(staticcheck)
  else
    s=$(staticcheck); q=$(quarlo "${cached[@]}")
  fi
  echo "$q" >> "$work/quarlo.runs"
  echo "$s" >> "$work/staticcheck.runs"
  echo "warm run $i: quarlo-golang $q"
  echo "warm run $i: staticcheck   $s"
done
cmp -s "$work/report.json" "$work/cold-report.json" && same=yes || same=NO
q=$(field wall_seconds < "$work/quarlo.runs" | median)
s=$(field wall_seconds < "$work/staticcheck.runs" | median)
echo "warm medians over $runs runs: quarlo-golang ${q}s, staticcheck ${s}s, ratio $(ratio "$q" "$s")"
echo "warm report equals the cold one byte for byte: $same"
echo "cache size: $(du -sb "$work/quarlo-cache" | cut -f1) bytes"

[ -n "$edited" ] || exit 0
# An edit of one file: each round appends a new function, runs warm (the
# cache holds the previous round's result) and, to compare, cold. The go
# command's own compilation of the edited packages is done first, untimed,
# as a developer's build or editor will have done it: otherwise whichever
# run came first after the edit would pay for it.
: > "$work/edited.runs"
: > "$work/cold.runs"
for ((i = 1; i <= runs; i++)); do
  printf '\nfunc benchEdit%d() {}\n' "$i" >> "$work/module/$edited"
  (cd "$work/module" && go list -e -export -deps -test ./... > /dev/null)
  e=$(quarlo "${cached[@]}")
  cp "$work/report.json" "$work/edited-report.json"
  c=$(quarlo --no-cache)
  cmp -s "$work/report.json" "$work/edited-report.json" || same=NO
  echo "$e" >> "$work/edited.runs"
  echo "$c" >> "$work/cold.runs"
  echo "edit $i: warm after the edit $e"
  echo "edit $i: cold                $c"
done
e=$(field wall_seconds < "$work/edited.runs" | median)
c=$(field wall_seconds < "$work/cold.runs" | median)
echo "after an edit of $edited: warm ${e}s, cold ${c}s, ratio $(ratio "$e" "$c")"
echo "reports after the edits equal the cold ones byte for byte: $same"
