#!/usr/bin/env bash
# Measures the rule framework's own cost on a large real module: the syntax
# and SSA walks with two trivial rules, the parents tables, the output step
# and the report, against the time to load the module.
#
# Usage: bench/framework-cost.sh [BUILD_DIR] [THREADS]   (defaults: build, 2)
# Needs the Go module proxy (or a module cache holding golang.org/x/tools).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
threads=${2:-2}
bench=$build/bin/quarlo-golang-framework-bench
. "$top/bench/common.sh"
require_built "$build/bin" quarlo-golang-frontend quarlo-golang-framework-bench

# golang.org/x/tools at the version that the front end pins, in a scratch copy.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copy_tools_module "$top" "$work/tools"

# The first run warms the go build cache, so that the measured run loads from
# the same export data as a second analysis would.
"$bench" "$work/tools" "$threads" > /dev/null
"$bench" "$work/tools" "$threads" | tail -n 5  # the figures, without the progress lines
