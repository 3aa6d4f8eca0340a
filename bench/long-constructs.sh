#!/usr/bin/env bash
# Times the analyzer on generated files with very long constructs, the kind
# that generated code is full of: an operator chain, a subtraction chain, an
# else-if chain, a switch and a case list of N terms each (default 2000), a
# loop bounded by N collections with a body of N statements, N loops in a row
# and N nested loops, one file each, so that a rule whose cost grows faster
# than its input shows at once.
#
# Usage: [N=2000] bench/long-constructs.sh [BUILD_DIR]   (default: build)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
analyzer=$build/bin/quarlo-golang
. "$top/bench/common.sh"
require_built "$build/bin" quarlo-golang quarlo-golang-frontend
n=${N:-2000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

generate() {  # generate KIND: writes the module $work/KIND
  local dir=$work/$1
  mkdir -p "$dir"
  printf 'module example.com/%s\n\ngo 1.22\n' "$1" > "$dir/go.mod"
  python3 - "$1" "$n" > "$dir/$1.go" <<'PY'
import sys
kind, n = sys.argv[1], int(sys.argv[2])
print("package gen%s\n" % kind)
if kind == "chain":
    print("func f(x []int) bool {\n\treturn " +
          " || ".join("x[%d] == %d" % (i, i) for i in range(n)) + "\n}")
elif kind == "difference":
    print("func f(x []int) int {\n\treturn " +
          " - ".join("x[%d]" % i for i in range(n)) + "\n}")
elif kind == "elseif":
    print("func f(x int) int {\n\tif x == 0 {\n\t\treturn 0\n\t}" +
          "".join(" else if x == %d {\n\t\treturn %d\n\t}" % (i, i) for i in range(1, n)) +
          "\n\treturn -1\n}")
elif kind == "switch":
    print("func f(x int) int {\n\tswitch x {\n" +
          "".join("\tcase %d:\n\t\treturn %d\n" % (i, i * 7) for i in range(n)) +
          "\t}\n\treturn -1\n}")
elif kind == "caselist":
    print("func f(x int) bool {\n\tswitch x {\n\tcase " +
          ", ".join(str(i) for i in range(n)) + ":\n\t\treturn true\n\t}\n\treturn false\n}")
elif kind == "loopbody":
    # N collections that bound the loop, each read once with a constant
    # index, and a jump last.
    print("type t struct{\n" + "".join("\tf%d []int\n" % i for i in range(n)) + "}\n")
    print("func f(x t) (s int) {\n\tfor i := 0; " +
          " && ".join("i < len(x.f%d)" % i for i in range(n)) + "; i++ {\n" +
          "".join("\t\tif x.f%d[0] > %d {\n\t\t\ts++\n\t\t}\n" % (i, i) for i in range(n)) +
          "\t\tbreak\n\t}\n\treturn s\n}")
elif kind == "loops":
    print("func f(a []int) (s int) {\n" +
          "".join("\tfor i := 0; i < len(a); i++ {\n\t\tif a[0] > %d {\n\t\t\ts++\n\t\t}\n"
                  "\t\tbreak\n\t}\n" % i for i in range(n)) + "\treturn s\n}")
elif kind == "nestedloops":
    # Each loop reads the collection once, with a constant index, and ends
    # in a jump.
    print("func f(a []int) (s int) {\n" +
          "".join("\tfor i%d := 0; i%d < len(a); i%d++ {\n\t\tif a[0] > %d {\n\t\t\ts++\n\t\t}\n"
                  % (i, i, i, i) for i in range(n)) +
          "\tbreak\n\t}\n" * n + "\treturn s\n}")
PY
}

echo "terms per construct: $n"
for kind in chain difference elseif switch caselist loopbody loops nestedloops; do
  generate "$kind"
  "$analyzer" analyze "$work/$kind" -o "$work/$kind.json" > /dev/null  # warms the go build cache
  /usr/bin/time -f "$kind: %e s, peak %M KiB" "$analyzer" analyze "$work/$kind" \
    -o "$work/$kind.json" > /dev/null
done
