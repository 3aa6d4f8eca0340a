#!/usr/bin/env python3
"""Judges one module's cold and warm analysis in a soak and prints its row.

Usage:
  soak_check.py header
  soak_check.py row NAME PROJECT_DIR RUN_DIR

RUN_DIR holds what scripts/soak left of the two runs: cold.json and
warm.json (the reports), cold.figures and warm.figures (the line of
bench/process-tree-peak.py, with the exit status of the command it ran),
cold.stderr and warm.stderr. The row names the module, its Go files and
lines, the cold run's wall time and peak memory (largest process and the sum
of the processes alive at once), the warm run's wall time, the fail records
(V081, V082, V083), both exit codes, whether the warm report equals the cold
one byte for byte, and the warnings per rule of the cold report.

A fault is a run that crashed (killed by a signal, exit code 3, or a
"Trace:" on standard error), a run stopped by the soak's time limit, a
report that is missing or cannot be read, any V082 record, or a warm report
that differs from the cold one. Each fault is explained on standard error,
one "FAULT" line and the evidence below it, and makes the exit status 1.
"""
import json
import os
import re
import sys

FAIL_CODES = ("V081", "V082", "V083")
# Exit status of timeout(1) when the command ran out of time.
TIMED_OUT = 124
# Lines of a run's standard error quoted under a fault.
QUOTED_LINES = 20

COLUMNS = (
    ("module", 56), ("files", 6), ("lines", 8), ("cold_s", 8), ("largest_MiB", 11),
    ("sum_MiB", 8), ("warm_s", 7), ("V081/2/3", 9), ("exit", 5), ("same", 4), ("warnings", 0),
)


def format_row(values):
    """Returns the values laid out in the table's columns."""
    cells = []
    for (name, width), value in zip(COLUMNS, values):
        cells.append(str(value).ljust(width) if width else str(value))
    return " ".join(cells).rstrip()


def go_source_size(root):
    """Returns the number of .go files below root and their lines, as
    find -name '*.go' | xargs wc -l counts them."""
    files = lines = 0
    for directory, _, names in os.walk(root):
        for name in names:
            if not name.endswith(".go"):
                continue
            path = os.path.join(directory, name)
            if not os.path.isfile(path):
                continue
            files += 1
            with open(path, "rb") as f:
                lines += sum(chunk.count(b"\n") for chunk in iter(lambda: f.read(1 << 20), b""))
    return files, lines


def read_figures(path):
    """Returns the fields of a process-tree-peak.py line as a dict of
    numbers, or None when the file is missing or holds no such line."""
    try:
        with open(path) as f:
            text = f.readline()
    except OSError:
        return None
    fields = dict(re.findall(r"(\w+)=(-?[0-9.]+)", text))
    if not {"wall_seconds", "largest_kib", "sum_kib", "exit"} <= fields.keys():
        return None
    return {
        "wall_seconds": float(fields["wall_seconds"]),
        "largest_kib": int(fields["largest_kib"]),
        "sum_kib": int(fields["sum_kib"]),
        "exit": int(fields["exit"]),
    }


def read_report(path):
    """Returns (warnings, None) for a readable version-3 report, else
    (None, the reason)."""
    try:
        with open(path, "rb") as f:
            document = json.loads(f.read().decode("utf-8"))
    except OSError as e:
        return None, f"no report: {e.strerror}"
    except (UnicodeDecodeError, json.JSONDecodeError) as e:
        return None, f"the report is not JSON: {e}"
    if not isinstance(document, dict) or document.get("version") != 3 or not isinstance(
            document.get("warnings"), list):
        return None, "the report is not a version-3 report"
    return document["warnings"], None


def exit_fault(status):
    """Returns why an exit status is a crash or a hang, or None."""
    if status < 0:
        return f"killed by signal {-status}"
    if status > 128:
        return f"killed by signal {status - 128}"
    if status == TIMED_OUT:
        return "stopped by the soak's time limit (a hang?)"
    if status == 3:
        return "exit code 3 (an unexpected error in the analyzer)"
    return None


def trace_lines(stderr_text):
    """Returns the lines from the first "Trace:" on, or an empty list."""
    lines = stderr_text.splitlines()
    for i, line in enumerate(lines):
        if "Trace:" in line:
            return lines[max(0, i - 1):i + QUOTED_LINES]
    return []


def read_text(path):
    try:
        with open(path, "rb") as f:
            return f.read().decode("utf-8", "replace")
    except OSError:
        return ""


def first_position(warning):
    positions = warning.get("positions") or []
    if not positions or not isinstance(positions[0], dict):
        return "?"
    return f"{positions[0].get('file', '?')}:{positions[0].get('line', '?')}"


def judge(name, project_dir, run_dir):
    """Returns (row values, faults), each fault a list of lines."""
    faults = []
    files, lines = go_source_size(project_dir)
    figures = {}
    for run in ("cold", "warm"):
        figures[run] = read_figures(os.path.join(run_dir, f"{run}.figures"))
        stderr_text = read_text(os.path.join(run_dir, f"{run}.stderr"))
        if figures[run] is None:
            faults.append([f"{run} run: no figures (the run did not end normally)"])
        else:
            why = exit_fault(figures[run]["exit"])
            if why:
                faults.append([f"{run} run: {why}"] + stderr_text.splitlines()[-QUOTED_LINES:])
        trace = trace_lines(stderr_text)
        if trace:
            faults.append([f"{run} run: a trace on standard error"] + trace)

    warnings, why = read_report(os.path.join(run_dir, "cold.json"))
    per_rule, fails = {}, dict.fromkeys(FAIL_CODES, 0)
    if warnings is None:
        faults.append([f"cold run: {why}"])
    else:
        for warning in warnings:
            code = warning.get("code", "?") if isinstance(warning, dict) else "?"
            if code in fails:
                fails[code] += 1
                if code == "V082":
                    faults.append([f"V082 at {first_position(warning)}: {warning.get('message', '')}"])
            else:
                per_rule[code] = per_rule.get(code, 0) + 1
    _, warm_why = read_report(os.path.join(run_dir, "warm.json"))
    if warm_why:
        faults.append([f"warm run: {warm_why}"])
    same = reports_equal(os.path.join(run_dir, "cold.json"), os.path.join(run_dir, "warm.json"))
    if not same and warnings is not None and not warm_why:
        faults.append(["the warm report differs from the cold one"])

    def figure(run, key, scale=1.0, digits=1):
        if figures[run] is None:
            return "-"
        return f"{figures[run][key] / scale:.{digits}f}"

    def status(run):
        return "-" if figures[run] is None else str(figures[run]["exit"])

    row = (
        name, files, lines, figure("cold", "wall_seconds"), figure("cold", "largest_kib", 1024, 0),
        figure("cold", "sum_kib", 1024, 0), figure("warm", "wall_seconds", digits=2),
        "/".join(str(fails[c]) for c in FAIL_CODES), f"{status('cold')}/{status('warm')}",
        "yes" if same else "NO",
        " ".join(f"{code}:{count}" for code, count in sorted(per_rule.items())) or "-",
    )
    return row, faults


def reports_equal(a, b):
    try:
        with open(a, "rb") as fa, open(b, "rb") as fb:
            return fa.read() == fb.read()
    except OSError:
        return False


def main(argv):
    if len(argv) == 2 and argv[1] == "header":
        print(format_row([name for name, _ in COLUMNS]))
        return 0
    if len(argv) != 5 or argv[1] != "row":
        sys.stderr.write(__doc__)
        return 2
    name, project_dir, run_dir = argv[2:]
    row, faults = judge(name, project_dir, run_dir)
    print(format_row(row), flush=True)
    for fault in faults:
        print(f"FAULT {name}: {fault[0]}", file=sys.stderr)
        for line in fault[1:]:
            print(f"    {line}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
