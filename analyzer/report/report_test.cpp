/*
 * Checks, byte for byte, the JSON that EncodeJSONReport writes, including its two-space
 * indentation and key order. The input is either a report built by ToJSONReport from diagnostics
 * or one filled in by hand. The cases fix three things: which keys are always written, which are
 * dropped when zero or empty, and which become null when unset. They also fix how paths are made
 * relative to the project root and how unsigned line hashes become signed numbers.
 */
#include "analyzer/report/report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarlo::report {
namespace {

using analysis::Diagnostic;
using analysis::Position;

TEST(EncodeJSONReport, RunWithoutFindings) {
  // An empty diagnostic list still gives an empty array rather than null; compare
  // AbsentWarningsAreNull.
  EXPECT_EQ(EncodeJSONReport(ToJSONReport({}, "/home/u/proj")),
            "{\n  \"version\": 3,\n  \"warnings\": []\n}");
}

TEST(EncodeJSONReport, WarningWithEveryField) {
  Diagnostic d;
  d.Rule = "V8001";
  d.Message = "a < b && c";
  d.Level = 2;
  d.FalseAlarmMark = true;
  d.CweId = 570;
  d.SastId = "OWASP-1, SEC-X";
  // SuppressedBy gets no key in the output.
  d.SuppressedBy = {"/home/u/proj/s.suppress.json"};
  // The last three numbers of each position come out as currentLine, nextLine and previousLine,
  // read as signed: 0xFFFFFFFF gives -1 and 0x80000000 gives -2147483648. A path under
  // /home/u/proj becomes |?|/src/a.go. One outside it climbs past proj, u and home to
  // |?|/../../../opt/lib/b.go.
  d.Positions = {
      {"/home/u/proj/src/a.go", 10, 12, 5, 9, 0xFFFFFFFF, 0x80000000, 291},
      {"/opt/lib/b.go", 3, 3, 1, 2, 7, 0, 0},
  };
  EXPECT_EQ(EncodeJSONReport(ToJSONReport({d}, "/home/u/proj")), R"({
  "version": 3,
  "warnings": [
    {
      "code": "V8001",
      "level": 2,
      "message": "a \u003c b \u0026\u0026 c",
      "positions": [
        {
          "file": "|?|/src/a.go",
          "line": 10,
          "endLine": 12,
          "column": 5,
          "endColumn": 9,
          "navigation": {
            "previousLine": 291,
            "currentLine": -1,
            "nextLine": -2147483648,
            "columns": 0
          }
        },
        {
          "file": "|?|/../../../opt/lib/b.go",
          "line": 3,
          "endLine": 3,
          "column": 1,
          "endColumn": 2,
          "navigation": {
            "previousLine": 0,
            "currentLine": 7,
            "nextLine": 0,
            "columns": 0
          }
        }
      ],
      "cwe": 570,
      "sastId": "OWASP-1, SEC-X",
      "falseAlarm": true
    }
  ]
})");
}

TEST(EncodeJSONReport, FailRecord) {
  Diagnostic d;
  d.Rule = "V081";
  d.Message = "The file could not be read";
  d.Positions = {{"/src/x.go"}};
  // With an empty root the path stays as given. A zero end line or zero columns drop their keys
  // while line stays, and level 0 is written. cwe, sastId and falseAlarm are left out at their
  // zero values.
  EXPECT_EQ(EncodeJSONReport(ToJSONReport({d}, "")), R"({
  "version": 3,
  "warnings": [
    {
      "code": "V081",
      "level": 0,
      "message": "The file could not be read",
      "positions": [
        {
          "file": "/src/x.go",
          "line": 0,
          "navigation": {
            "previousLine": 0,
            "currentLine": 0,
            "nextLine": 0,
            "columns": 0
          }
        }
      ]
    }
  ]
})");
}

// A report read back from another tool can hold what the analyzer never writes:
// configurations, null hashes and lists, and the IDE's fields.
TEST(EncodeJSONReport, FieldsOnlyReadReportsHold) {
  JsonReport report;
  report.version = 3;
  // Only non-empty host and target fields are written, so the second configuration shows {} for
  // both, while veltrixVersion appears even when empty.
  report.analysisConfigurations = {{{"linux", "amd64"}, {"", "arm64", ""}, "8.10"}, {{}, {}, ""}};
  JsonWarning withNulls;
  withNulls.code = "V8002";
  withNulls.configIdx = 1;
  withNulls.favorite = true;
  withNulls.projects = {"p1", "p2"};
  withNulls.positions = std::vector<JsonWarningPosition>{{"f.go", 4}};
  // Navigation lines left unset come out as null, while a set value such as -5 is kept.
  withNulls.positions->front().navigation.currentLine = -5;
  JsonWarning noPositions;
  // A warning whose positions were never set writes positions as null.
  noPositions.code = "V8003";
  report.warnings = {withNulls, noPositions};
  EXPECT_EQ(EncodeJSONReport(report), R"({
  "version": 3,
  "analysisConfigurations": [
    {
      "host": {
        "os": "linux",
        "arch": "amd64"
      },
      "target": {
        "arch": "arm64"
      },
      "veltrixVersion": "8.10"
    },
    {
      "host": {},
      "target": {},
      "veltrixVersion": ""
    }
  ],
  "warnings": [
    {
      "code": "V8002",
      "level": 0,
      "message": "",
      "positions": [
        {
          "file": "f.go",
          "line": 4,
          "navigation": {
            "previousLine": null,
            "currentLine": -5,
            "nextLine": null,
            "columns": 0
          }
        }
      ],
      "configIdx": 1,
      "favorite": true,
      "projects": [
        "p1",
        "p2"
      ]
    },
    {
      "code": "V8003",
      "level": 0,
      "message": "",
      "positions": null
    }
  ]
})");
}

// The mark of an interrupted run comes before the warnings, where a reader of
// a long report meets it first; a complete run's report does not hold it.
TEST(EncodeJSONReport, InterruptedRunIsMarkedBeforeTheWarnings) {
  JsonReport report = ToJSONReport({}, "");
  report.interrupted = true;
  report.analysisConfigurations = {{{"linux", "amd64"}, {}, "8.10"}};
  EXPECT_EQ(EncodeJSONReport(report), R"({
  "version": 3,
  "interrupted": true,
  "analysisConfigurations": [
    {
      "host": {
        "os": "linux",
        "arch": "amd64"
      },
      "target": {},
      "veltrixVersion": "8.10"
    }
  ],
  "warnings": []
})");
  report.interrupted = false;
  // Clearing the flag drops the key entirely instead of writing false.
  EXPECT_EQ(EncodeJSONReport(report).find("interrupted"), std::string::npos);
}

TEST(EncodeJSONReport, AbsentWarningsAreNull) {
  JsonReport report;
  report.version = 3;
  // A report whose warnings were never set writes null, unlike the empty array that ToJSONReport
  // gives.
  EXPECT_EQ(EncodeJSONReport(report), "{\n  \"version\": 3,\n  \"warnings\": null\n}");
}

TEST(SignedLineHash, Reinterprets) {
  // The 32 bits are read as two's complement: values up to 0x7FFFFFFF are unchanged and higher
  // ones wrap below zero.
  EXPECT_EQ(SignedLineHash(0), 0);
  EXPECT_EQ(SignedLineHash(0x7FFFFFFF), 2147483647);
  EXPECT_EQ(SignedLineHash(0x80000000), -2147483647 - 1);
  EXPECT_EQ(SignedLineHash(0xFFFFFFFF), -1);
}

}  // namespace
}  // namespace quarlo::report
