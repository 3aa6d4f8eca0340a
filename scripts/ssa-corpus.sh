#!/usr/bin/env bash
# Compares the C++ SSA model with go/ssa, function by function, over a
# corpus of modules: by default the front end's own module and every
# top-level directory of the Go standard library (GOROOT/src), each loaded
# as "./..." with its tests. Prints, per directory and in total, the number
# of functions compared and every disagreement. Run on demand; it takes a
# while.
#
#   scripts/ssa-corpus.sh [BUILD_DIR [DIR...]]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
shift || true
bin=$build/bin
for tool in quarlo-golang-frontend quarlo-golang-oracle quarlo-ssa-corpus; do
  if [ ! -x "$bin/$tool" ]; then
    echo "ssa-corpus: $bin/$tool is missing; build the targets quarlo_frontend," \
      "quarlo_golang_oracle and quarlo-ssa-corpus first" >&2
    exit 2
  fi
done
dirs=("$@")
if [ ${#dirs[@]} -eq 0 ]; then
  src=$(go env GOROOT)/src
  dirs=("$top/frontend")
  for d in "$src"/*/; do
    case $(basename "$d") in
      cmd | testdata | vendor) ;;
      *) dirs+=("${d%/}") ;;
    esac
  done
fi
"$bin/quarlo-ssa-corpus" "$bin/quarlo-golang-frontend" "$bin/quarlo-golang-oracle" "${dirs[@]}"
