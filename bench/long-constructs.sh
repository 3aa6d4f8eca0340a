#!/usr/bin/env bash
# Times the analyzer on generated files with very long constructs, the kind
# that generated code is full of: an operator chain, a subtraction chain, an
# else-if chain, a switch, a case list and a sequence of inner loops in one
# outer loop (forseq) of N terms each (default 2000), and a nest of DEPTH for
# loops (default 1000) with counters of their own (fornest) or mixed up
# level after level (fornestmixed), one file each, so that a rule whose cost
# grows faster than its input shows at once. The front end's SSA build grows
# with the square of a nest (about 2 s at 1000, 15 s at 2000), hence the
# smaller default depth. RULES, when set, is passed to -R (for example
# RULES=ALL=off,V8026=on) to time some rules alone; KINDS picks the kinds.
#
# Usage: [N=2000] [DEPTH=1000] [RULES=...] [KINDS="chain ..."] bench/long-constructs.sh [BUILD_DIR]
#        (default: build, every kind)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
analyzer=$build/bin/quarlo-golang
. "$top/bench/common.sh"
require_built "$build/bin" quarlo-golang quarlo-golang-frontend
n=${N:-2000}
depth=${DEPTH:-1000}
kinds=${KINDS:-chain difference elseif switch caselist fornest fornestmixed forseq}
rules=()
[ -n "${RULES:-}" ] && rules=(-R "$RULES")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

generate() {  # generate KIND: writes the module $work/KIND
  local dir=$work/$1
  mkdir -p "$dir"
  printf 'module example.com/%s\n\ngo 1.22\n' "$1" > "$dir/go.mod"
  local terms=$n
  case $1 in fornest | fornestmixed) terms=$depth ;; esac
  python3 - "$1" "$terms" > "$dir/$1.go" <<'PY'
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
elif kind == "fornest":
    # Not indented: the nest would otherwise hold n*n/2 tabs.
    print("func f(a []int, n int) int {\ns := 0")
    for i in range(n):
        print("for i%d := 0; i%d < n; i%d++ {" % (i, i, i))
    print("s += a[i%d] + a[i%d]" % (n - 1, max(n - 2, 0)))
    print("}\n" * n + "return s\n}")
elif kind == "fornestmixed":
    # Level after level the inner loop advances the outer counter, tests it
    # in its condition, or sets it again in its init statement.
    print("func f(a []int, n, k int) int {\ns := 0\nfor i0 := 0; i0 < n; i0++ {")
    counter = "i0"
    for i in range(1, n):
        own = "i%d" % i
        if i % 3 == 0:
            print("for %s := 0; %s < n; %s++ {" % (own, own, counter))
            counter = own
        elif i % 3 == 1:
            print("for %s := 0; %s < n; %s++ {" % (own, counter, own))
            counter = own
        else:
            print("for %s = 0; %s < n; %s++ {" % (counter, counter, counter))
    print("s += a[k] + a[%s]" % counter)
    print("}\n" * n + "return s\n}")
elif kind == "forseq":
    print("func f(a []int, n, k int) int {\n\ts := 0\n\tfor i := 0; i < n; i++ {")
    shapes = ["\t\tfor j := 0; j < n; j++ {\n\t\t\ts += a[i] + a[i]\n\t\t}",
              "\t\tfor i = 0; i < n; i++ {\n\t\t\ts += a[k]\n\t\t}",
              "\t\tfor j := 0; i < n; j++ {\n\t\t\ts += a[j]\n\t\t}",
              "\t\tfor j := 0; j < n; i++ {\n\t\t\ts += a[j]\n\t\t}"]
    for i in range(n):
        print(shapes[i % len(shapes)])
    print("\t}\n\treturn s\n}")
PY
}

echo "terms per construct: $n, loops per nest: $depth"
for kind in $kinds; do
  generate "$kind"
  "$analyzer" analyze "$work/$kind" "${rules[@]}" -o "$work/$kind.json" > /dev/null  # warms the go build cache
  /usr/bin/time -f "$kind: %e s, peak %M KiB" "$analyzer" analyze "$work/$kind" "${rules[@]}" \
    -o "$work/$kind.json" > /dev/null
done
