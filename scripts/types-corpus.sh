#!/usr/bin/env bash
# Compares the C++ type model with go/types over a larger part of the Go
# standard library: every package directory is loaded through the front end
# and asked of the oracle; prints the counts of expressions, type pairs,
# method sets and lookups compared, and every disagreement. Run on demand.
#
#   scripts/types-corpus.sh [BUILD_DIR] [PACKAGE_DIR...]
#
# Package directories are relative to GOROOT/src (default: a fixed list,
# and some packages of golang.org/x/tools when the module cache holds the
# version the front end uses).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
shift || true
bin=$build/bin
for tool in quarlo-golang-frontend quarlo-golang-oracle quarlo-types-corpus; do
  if [ ! -x "$bin/$tool" ]; then
    echo "types-corpus: $bin/$tool is missing; build the targets quarlo_frontend," \
      "quarlo_golang_oracle and quarlo-types-corpus first" >&2
    exit 2
  fi
done
src=$(go env GOROOT)/src
default_list=
if [ $# -eq 0 ]; then
  default_list=1
  set -- bufio bytes container/heap container/ring context encoding/binary encoding/json \
    errors flag fmt go/ast go/constant go/printer go/token go/types io io/fs log math/big \
    net/url os path/filepath regexp sort strconv strings sync text/tabwriter text/template \
    time unicode/utf8
fi
dirs=()
for p in "$@"; do
  dirs+=("$src/$p")
done
if [ -n "$default_list" ]; then
  tools_version=$(awk '$1 == "require" && $2 == "golang.org/x/tools" { print $3 }' "$top/frontend/go.mod")
  tools=$(go env GOMODCACHE)/golang.org/x/tools@$tools_version
  if [ -n "$tools_version" ] && [ -d "$tools" ]; then
    for p in go/ssa go/types/typeutil internal/typeparams go/analysis/passes/printf; do
      dirs+=("$tools/$p")
    done
  fi
fi
exec "$bin/quarlo-types-corpus" "$bin/quarlo-golang-frontend" "$bin/quarlo-golang-oracle" "${dirs[@]}"
