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
for tool in "$build/bin/quarlo-golang-frontend" "$bench"; do
  [ -x "$tool" ] || { echo "missing $tool: build quarlo_frontend and quarlo-golang-framework-bench" >&2; exit 1; }
done

# golang.org/x/tools at the version that the front end pins, in a scratch copy.
version=$(cd "$top/frontend" && go list -m -f '{{.Version}}' golang.org/x/tools)
source_dir=$(cd "$top/frontend" && go mod download -json "golang.org/x/tools@$version" |
  sed -n 's/^[[:space:]]*"Dir": "\(.*\)",$/\1/p')
[ -d "$source_dir" ] || { echo "could not download golang.org/x/tools@$version" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$source_dir" "$work/tools"
chmod -R u+w "$work/tools"
echo "module: golang.org/x/tools@$version"

# The first run warms the go build cache, so that the measured run loads from
# the same export data as a second analysis would.
"$bench" "$work/tools" "$threads" > /dev/null
"$bench" "$work/tools" "$threads" | tail -n 5  # the figures, without the progress lines
