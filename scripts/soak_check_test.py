#!/usr/bin/env python3
"""Tests of soak_check.py: which runs it counts as faults, and its row."""
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import soak_check  # noqa: E402


def warning(code, file="/p/a.go", line=3, message="m"):
    return {"code": code, "level": 0 if code.startswith("V08") and len(code) == 4 else 1,
            "message": message, "positions": [{"file": file, "line": line}]}


def report(*warnings):
    return json.dumps({"version": 3, "warnings": list(warnings)}, indent=2).encode()


# The warm report of a case that names none: the cold report's bytes.
SAME = object()
CLEAN = report(warning("V8001"), warning("V8001", line=9), warning("V8013"))


class JudgeTest(unittest.TestCase):
    def judge(self, cold=CLEAN, warm=SAME, cold_exit=0, warm_exit=0, cold_stderr="",
              warm_stderr="", figures=True):
        """Writes a run directory and a one-file project and judges them;
        a report of None is left out."""
        if warm is SAME:
            warm = cold
        with tempfile.TemporaryDirectory() as tmp:
            project = os.path.join(tmp, "project")
            run = os.path.join(tmp, "run")
            os.makedirs(project)
            os.makedirs(run)
            with open(os.path.join(project, "a.go"), "w") as f:
                f.write("package a\n\nfunc A() {}\n")
            with open(os.path.join(project, "go.mod"), "w") as f:
                f.write("module a\n")
            for kind, body, status, stderr_text in (
                    ("cold", cold, cold_exit, cold_stderr),
                    ("warm", warm, warm_exit, warm_stderr)):
                if body is not None:
                    with open(os.path.join(run, f"{kind}.json"), "wb") as f:
                        f.write(body)
                if figures:
                    with open(os.path.join(run, f"{kind}.figures"), "w") as f:
                        f.write(f"wall_seconds=1.500 largest_kib=204800 sum_kib=307200 "
                                f"exit={status}\n")
                with open(os.path.join(run, f"{kind}.stderr"), "w") as f:
                    f.write(stderr_text)
            return soak_check.judge("m@v1.0.0", project, run)

    def test_faults(self):
        v082 = report(warning("V8001"), warning("V082", "/p/b.go", 0, "rule V8033 failed: boom"))
        cases = [
            ("clean", {}, []),
            ("a V081 is no fault", {"cold": report(warning("V081"))}, []),
            ("exit 4 is no crash", {"cold_exit": 4, "warm_exit": 4}, []),
            ("V082", {"cold": v082}, ["V082 at /p/b.go:0: rule V8033 failed: boom"]),
            ("warm differs", {"warm": report(warning("V8001"))},
             ["the warm report differs from the cold one"]),
            ("exit 3", {"cold_exit": 3},
             ["cold run: exit code 3 (an unexpected error in the analyzer)"]),
            ("signal", {"warm_exit": -11}, ["warm run: killed by signal 11"]),
            ("signal through a shell", {"cold_exit": 134}, ["cold run: killed by signal 6"]),
            ("time limit", {"cold_exit": 124},
             ["cold run: stopped by the soak's time limit (a hang?)"]),
            ("trace", {"warm_stderr": "Analysis failed.\nTrace:\n bad_alloc\n"},
             ["warm run: a trace on standard error"]),
            ("no warm report", {"warm": None, "cold": report()},
             ["warm run: no report: No such file or directory"]),
            ("broken cold report", {"cold": b'{"version": 3, "warn', "warm": CLEAN},
             ["cold run: the report is not JSON"]),
            ("wrong version", {"cold": b'{"version": 2, "warnings": []}'},
             ["cold run: the report is not a version-3 report",
              "warm run: the report is not a version-3 report"]),
            ("no figures", {"figures": False},
             ["cold run: no figures (the run did not end normally)",
              "warm run: no figures (the run did not end normally)"]),
        ]
        for name, args, want in cases:
            with self.subTest(name):
                _, faults = self.judge(**args)
                got = [fault[0] for fault in faults]
                self.assertEqual(len(got), len(want), got)
                for g, w in zip(got, want):
                    self.assertTrue(g.startswith(w), (g, w))

    def test_trace_is_quoted(self):
        _, faults = self.judge(cold_exit=3, cold_stderr="Analysis failed.\nTrace:\n std::bad_alloc\n")
        quoted = [line for fault in faults for line in fault[1:]]
        self.assertIn(" std::bad_alloc", quoted)

    def test_row(self):
        cold = report(warning("V8013"), warning("V8001"), warning("V8001"), warning("V083"))
        row, faults = self.judge(cold=cold, cold_exit=6, warm_exit=6)
        self.assertEqual(faults, [])
        self.assertEqual(row, ("m@v1.0.0", 1, 3, "1.5", "200", "300", "1.50", "0/0/1", "6/6",
                               "yes", "V8001:2 V8013:1"))
        row, _ = self.judge(cold=report(), warm=report(warning("V8001")))
        self.assertEqual(row[9:], ("NO", "-"))

    def test_exit_fault_table(self):
        for status, crash in ((0, False), (1, False), (2, False), (3, True), (5, False),
                              (6, False), (124, True), (137, True), (-9, True)):
            with self.subTest(status=status):
                self.assertEqual(soak_check.exit_fault(status) is not None, crash)


if __name__ == "__main__":
    unittest.main()
