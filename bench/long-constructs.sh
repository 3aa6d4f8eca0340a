#!/usr/bin/env bash
# Times the analyzer on generated files with very long constructs, the kind
# that generated code is full of: an operator chain, a subtraction chain, an
# else-if chain, a switch and a case list of N terms each (default 2000), a
# loop bounded by N collections with a body of N statements, N loops in a row
# and N nested loops, a sequence of N inner loops in one outer loop
# (forseq), N function literals called on the spot one after the other, N
# error tests inside one another, a function of N returns of the same
# constant that each read a package-level variable, N calls of N functions
# in one expression and N calls of one function on N lines, whose argument
# names are compared with the parameter names (calls), and a nest of DEPTH for
# loops (default 1000) with counters of their own (fornest) or mixed up
# level after level (fornestmixed), N alike assignments of which the last
# deviates (similarlines), N pairs of alike assignments apart from each
# other (similarpairs), N if statements holding such a pair
# (similarifs), a chain of N comparisons of two structs' fields of which
# the last pairs mismatched fields (fieldchain), and a type switch of N
# cases that alternate interfaces and types implementing the interface
# just before (typeswitch), one local assigned N times with every value
# overwritten (overwrites) and a function of N parameters of which two are
# unused (params), one file each, so that a rule whose cost grows
# faster than its input shows at once. The front end's SSA build grows with
# the square of a nest (about 2 s at 1000, 15 s at 2000), hence the smaller
# default depth. (Literals called on the spot inside one another are left
# out: the Go compiler, which the front end runs, needs minutes and
# gigabytes from about 25 levels on.)
#
# RULES, when set, is passed to -R (RULES=ALL=off,V8023=on times one rule);
# KINDS picks the constructs.
#
# Usage: [N=2000] [DEPTH=1000] [RULES=...] [KINDS="chain ..."] bench/long-constructs.sh [BUILD_DIR]
#        (default: build, every construct)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
analyzer=$build/bin/quarlo-golang
. "$top/bench/common.sh"
require_built "$build/bin" quarlo-golang quarlo-golang-frontend
n=${N:-2000}
depth=${DEPTH:-1000}
kinds=${KINDS:-chain difference elseif switch caselist loopbody loops nestedloops forseq \
  literalcalls nestederrors samereturns calls fornest fornestmixed similarlines similarpairs \
  similarifs fieldchain typeswitch overwrites params}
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
elif kind == "literalcalls":
    print("func use() {}\n\nfunc f() {\n" + "\tfunc() { recover() }()\n" * n + "\tuse()\n}")
elif kind == "nestederrors":
    print("func check() error { return nil }\n\nfunc f(e error) error {\n" +
          "".join("err%d := check()\nif e != nil {\n" % i for i in range(n)) +
          "return err0\n" + "}\n" * n + "return nil\n}")
elif kind == "samereturns":
    print("var level int\n\nfunc f(x int) int {\n" +
          "".join("if x == %d && level > 0 {\n\treturn 1\n}\n" % i for i in range(n)) +
          "return 1\n}")
elif kind == "calls":
    print("".join("func g%d(row, col int) int { return row - col }\n" % i for i in range(n)))
    # Every call of f is compared with every other call of its line.
    print("func f(row, col int) int {\n\treturn " +
          " + ".join("g%d(row, col)" % i for i in range(n)) + "\n}\n")
    print("func h(row, col int) {\n" + "\tg0(row, row)\n" * n + "}")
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
elif kind == "similarlines":
    print("type v struct{ x, y int }\n\nfunc f(a, b, c v) {\n" +
          "\ta.x = b.x + c.x\n" * (n - 1) + "\ta.y = b.y + c.x\n}")
elif kind == "similarpairs":
    print("type v struct{ x, y int }\n\nfunc f(a, b, c v) {\n" +
          "\ta.x = b.x + c.x\n\ta.y = b.y + c.x\n\n" * (n // 2) + "}")
elif kind == "similarifs":
    print("type v struct{ x, y int }\n\nfunc f(a, b, c v, k int) {\n" +
          "".join("\tif k == %d {\n\t\ta.x = b.x + c.x\n\t\ta.y = b.y + c.x\n\t}\n" % i
                  for i in range(n)) + "}")
elif kind == "fieldchain":
    # Every inner expression of the chain is a chain of its own, each
    # gone through again from its top.
    print("type v struct{\n" + "".join("\tf%d int\n" % i for i in range(n)) + "}\n")
    print("func f(a, b v) bool {\n\treturn " +
          " && ".join("a.f%d == b.f%d" % (i, i) for i in range(n - 1)) +
          " && a.f%d == b.f0\n}" % (n - 1))
elif kind == "typeswitch":
    # Every interface is compared with every later case.
    half = n // 2
    print("".join("type i%d interface{ M%d() }\n\ntype t%d struct{}\n\nfunc (t%d) M%d() {}\n\n"
                  % (i, i, i, i, i) for i in range(half)))
    print("func f(v any) int {\n\tswitch v.(type) {\n" +
          "".join("\tcase i%d:\n\t\treturn %d\n\tcase t%d:\n\t\treturn %d\n" % (i, 2 * i, i, 2 * i + 1)
                  for i in range(half)) + "\t}\n\treturn -1\n}")
elif kind == "overwrites":
    # One local assigned N times, every other time inside an if, each
    # value overwritten before any use.
    print("func g() int { return 1 }\n\nfunc f(c bool) int {\n\tx := g()\n" +
          "".join("\tx = g()\n" if i % 2 == 0 else "\tif c {\n\t\tx = g()\n\t}\n"
                  for i in range(n)) + "\treturn x\n}")
elif kind == "params":
    # N parameters, all but the last two used: each node of the body is
    # compared with each parameter.
    print("func f(" + ", ".join("p%d" % i for i in range(n)) + " int) int {\n\treturn " +
          " + ".join("p%d" % i for i in range(n - 2)) + "\n}")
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
  # The first run warms the go build cache; a run that fails (a file over
  # the time limit) is reported and the next construct is timed.
  "$analyzer" analyze "$work/$kind" "${rules[@]}" -o "$work/$kind.json" > /dev/null 2>&1 || true
  /usr/bin/time -f "$kind: %e s, peak %M KiB" "$analyzer" analyze "$work/$kind" "${rules[@]}" \
    -o "$work/$kind.json" > /dev/null || echo "$kind: the analysis failed"
done
