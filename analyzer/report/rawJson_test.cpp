/*
 * Compares whole encoded raw records against exact text. The cases cover grouping of positions
 * across files, the optional keys with relative file names, and a diagnostic with no positions.
 */
#include "analyzer/report/rawJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarlo::report {
namespace {

using analysis::Diagnostic;

TEST(RawJsonLog, PositionsInTwoFilesGiveTwoLocations) {
  Diagnostic d;
  d.Rule = "V8033";
  d.Message = "x & y";
  d.Level = 1;
  // The fields after the columns are, in order, the current, next and previous line hashes, as the
  // expected output shows. The first position's 0xFFFFFFFF comes out as currLineHash -1.
  d.Positions = {
      {"/p/a.go", 1, 1, 2, 3, 0xFFFFFFFF, 5, 6},
      {"/p/b.go", 2, 0, 0, 0, 7, 8, 9},
      {"/p/a.go", 3, 4, 1, 9, 10, 11, 12},
  };
  RawJsonLog record = GetRawJsonLog("/p", d);
  ASSERT_EQ(record.sourceLocations.size(), 2u);
  // The two a.go positions share one location and keep their order, and b.go comes second even
  // though it sits between them. The "&" in the message is escaped.
  EXPECT_EQ(
      EncodeRawJsonLog(record),
      R"({"version":2,"code":"V8033","message":"x \u0026 y","level":1,"sourceLocations":[)"
      R"({"file":"|?|/a.go","regions":[)"
      R"({"startLine":1,"endLine":1,"startColumn":2,"endColumn":3,"prevLineHash":6,"currLineHash":-1,"nextLineHash":5},)"
      R"({"startLine":3,"endLine":4,"startColumn":1,"endColumn":9,"prevLineHash":12,"currLineHash":10,"nextLineHash":11}]},)"
      R"({"file":"|?|/b.go","regions":[)"
      R"({"startLine":2,"prevLineHash":9,"currLineHash":7,"nextLineHash":8}]}]})");
}

TEST(RawJsonLog, OptionalKeysAndSuppressFiles) {
  Diagnostic d;
  d.Rule = "V5901";
  d.Message = "m";
  d.Level = 3;
  d.FalseAlarmMark = true;
  d.CweId = 798;
  d.SastId = "OWASP-2.10.4";
  d.SuppressedBy = {"/p/a.suppress.json", "/p/b.suppress.json"};
  d.Positions = {{"rel/c.go", 5}};
  // A relative file name is left as it is under root "/p", and the suppressedBy paths are written
  // unchanged.
  EXPECT_EQ(
      EncodeRawJsonLog(GetRawJsonLog("/p", d)),
      R"({"version":2,"code":"V5901","message":"m","level":3,"sourceLocations":[)"
      R"({"file":"rel/c.go","regions":[{"startLine":5,"prevLineHash":0,"currLineHash":0,"nextLineHash":0}]}],)"
      R"("falseAlarm":true,"cwe":798,"sastIds":"OWASP-2.10.4",)"
      R"("suppressedBy":["/p/a.suppress.json","/p/b.suppress.json"]})");
}

TEST(RawJsonLog, DiagnosticWithoutPositionsGetsAnEmptyOne) {
  Diagnostic d;
  d.Rule = "V082";
  RawJsonLog record = GetRawJsonLog("/p", d);
  // The empty position gives startLine 0 and zero hashes but none of the optional keys.
  EXPECT_EQ(
      EncodeRawJsonLog(record),
      R"({"version":2,"code":"V082","message":"","level":0,"sourceLocations":[)"
      R"({"file":"","regions":[{"startLine":0,"prevLineHash":0,"currLineHash":0,"nextLineHash":0}]}]})");
}

}  // namespace
}  // namespace quarlo::report
