#!/usr/bin/env bash
# The convert command on a large report: makes a report of 10,000 warnings
# (WARNINGS to change it) over 200 generated source files of 300 lines, then
# converts it to each form and prints the wall time of each conversion, the
# best of RUNS runs (3 by default), and the size of what it wrote.
#
# Usage: [WARNINGS=10000] [RUNS=3] bench/convert.sh [BUILD_DIR]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
warnings=${WARNINGS:-10000}
runs=${RUNS:-3}
. "$top/bench/common.sh"
require_built "$build/bin" quarlo-golang

work=$top/bench/work/convert
rm -rf "$work"
mkdir -p "$work/src"
python3 - "$work" "$warnings" <<'PY'
import json, os, sys
work, count = sys.argv[1], int(sys.argv[2])
files, lines = 200, 300
for f in range(files):
    with open(os.path.join(work, "src", "file%03d.go" % f), "w") as out:
        out.write("package src\n\n")
        for n in range(3, lines + 1):
            out.write("\tx%d := a%d == a%d // line %d of file %d\n" % (n, n, n, n, f))
codes = ["V8001", "V8002", "V8005", "V8013", "V8022", "V8031", "V8039", "V5901"]
warnings = []
for i in range(count):
    line = 3 + (i * 7) % (lines - 3)
    position = {"file": os.path.join(work, "src", "file%03d.go" % (i % files)), "line": line,
                "column": 2, "endLine": line, "endColumn": 12,
                "navigation": {"previousLine": i, "currentLine": -i, "nextLine": i * 3,
                               "columns": 0}}
    warning = {"code": codes[i % len(codes)], "level": 1 + i % 3,
               "message": "Identical sub-expressions 'a%d' <to the left> & right of '=='" % line,
               "positions": [position]}
    if i % 5 == 0:
        warning["positions"].append(dict(position, line=line + 1))
        warning["cwe"] = 570
    warnings.append(warning)
with open(os.path.join(work, "report.json"), "w") as out:
    json.dump({"version": 3, "warnings": warnings}, out, indent=2)
PY
echo "report: $warnings warnings, $(du -h "$work/report.json" | cut -f1)"

for form in text sarif html; do
  best=
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    (cd "$work" && "$build/bin/quarlo-golang" convert report.json --format "$form" -o "out.$form")
    took=$(( ($(date +%s%N) - start) / 1000000 ))
    if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
  done
  printf '%-5s %6d ms  %s\n' "$form" "$best" "$(du -h "$work/out.$form" | cut -f1)"
done
