#!/usr/bin/env bash
# Compares the C++ printer with go/printer on every expression and statement
# of the Go standard library (GOROOT/src, the module "std"), and the model's
# start and end positions of each with go/token's, as parsed and with the
# line directives applied; prints the counts and examples of differences.
# Run on demand; it takes minutes.
#
#   scripts/printer-corpus.sh [BUILD_DIR] [MAX_EXAMPLES]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
examples=${2:-20}
bin=$build/bin
for tool in quarlo-golang-frontend quarlo-golang-oracle quarlo-printer-corpus; do
  if [ ! -x "$bin/$tool" ]; then
    echo "printer-corpus: $bin/$tool is missing; build the targets quarlo_frontend," \
      "quarlo_golang_oracle and quarlo-printer-corpus first" >&2
    exit 2
  fi
done
module=$(go env GOROOT)/src
records=$(mktemp "${TMPDIR:-/tmp}/printer-corpus.XXXXXX")
trap 'rm -f "$records"' EXIT
echo "printer-corpus: printing $module with go/printer and go/token" >&2
"$bin/quarlo-golang-oracle" print -dir "$module" -tests ./... >"$records"
echo "printer-corpus: comparing $(wc -l <"$records") records" >&2
"$bin/quarlo-printer-corpus" "$bin/quarlo-golang-frontend" "$module" "$records" "$examples"
