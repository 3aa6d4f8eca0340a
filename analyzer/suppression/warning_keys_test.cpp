/*
 * Tests key building for diagnostics and report warnings. Keys must ignore directories, line
 * numbers, the digits of numbers in messages and runs of white space, yet tell apart files, line
 * hashes, codes and words. A report of the same diagnostics must give the same keys. The tests
 * also check grouping of indices by key and the skipped or excluded outcome for each missing part
 * of a report warning.
 */
#include "analyzer/suppression/warning_keys.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace quarlo::suppression {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// Builds a one-position diagnostic whose hashes have the high bit set, so the signed conversion
// shows in each key.
analysis::Diagnostic diag(std::string file, std::string message, std::string rule = "V8001") {
  analysis::Diagnostic d;
  d.Rule = std::move(rule);
  d.Message = std::move(message);
  analysis::Position p;
  p.File = std::move(file);
  p.StartLine = 4;
  // As signed 32-bit numbers these are -2147483647 and, two lines down, -1.
  p.CurLineHash = 0x80000001u;
  p.NextLineHash = 7;
  p.PrevLineHash = 0xFFFFFFFFu;
  d.Positions = {p};
  return d;
}

// The second position is ignored. The expected message shows the double space collapsed to one and
// each digit of 12 replaced by '_'.
TEST(DiagnosticKey, FirstPositionGivesHashesAsSignedNumbersAndTheBaseName) {
  analysis::Diagnostic d = diag("/p/dir/a.go", "Odd  line 12");
  analysis::Position second;
  second.File = "/p/b.go";
  second.CurLineHash = 1;
  d.Positions.push_back(second);
  EXPECT_EQ(diagnosticKey(d),
            (SuppressedWarning{-2147483647, 7, -1, "V8001", "a.go", "Odd line __"}));
}

TEST(DiagnosticKey, NoneWithoutPositionsOrForAnExcludedCode) {
  analysis::Diagnostic d = diag("/p/a.go", "m");
  d.Positions.clear();
  EXPECT_FALSE(diagnosticKey(d).has_value());
  // V006 is excluded while V081 is not, so sharing the leading "V0" does not make a code excluded.
  EXPECT_FALSE(diagnosticKey(diag("/p/a.go", "m", "V006")).has_value());
  EXPECT_TRUE(diagnosticKey(diag("/p/a.go", "m", "V081")).has_value());
}

struct SameKeyCase {
  std::string name;
  analysis::Diagnostic a;
  analysis::Diagnostic b;
  bool same;
};

class SameKey : public ::testing::TestWithParam<SameKeyCase> {};

// Each pair is checked twice: the keys compared directly, then both diagnostics sent through
// ToJSONReport, whose warnings must give the same keys back.
TEST_P(SameKey, OfTwoDiagnostics) {
  const SameKeyCase& c = GetParam();
  EXPECT_EQ(diagnosticKey(c.a) == diagnosticKey(c.b), c.same);
  // A report of the same diagnostics gives the keys the diagnostics have.
  report::JsonReport r = report::ToJSONReport({c.a, c.b}, "");
  EXPECT_EQ(jsonWarningKey((*r.warnings)[0]).key, *diagnosticKey(c.a));
  EXPECT_EQ(jsonWarningKey((*r.warnings)[1]).key, *diagnosticKey(c.b));
}

// Changes only the first position's line and current hash, so a case can vary one of them alone.
analysis::Diagnostic withLine(analysis::Diagnostic d, uint64_t line, uint32_t hash) {
  d.Positions[0].StartLine = line;
  d.Positions[0].CurLineHash = hash;
  return d;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SameKey,
    ::testing::Values(
        SameKeyCase{"NumbersInTheMessageDiffer", diag("/p/a.go", "compare to line 10"),
                    diag("/p/a.go", "compare to line 12"), true},
        SameKeyCase{"FilesDiffer", diag("/p/a.go", "m"), diag("/p/b.go", "m"), false},
        SameKeyCase{"DirectoriesDiffer", diag("/p/dir1/a.go", "m"), diag("/p/dir2/a.go", "m"),
                    true},
        SameKeyCase{"LineNumbersDiffer", withLine(diag("/p/a.go", "m"), 4, 9),
                    withLine(diag("/p/a.go", "m"), 40, 9), true},
        SameKeyCase{"LineHashesDiffer", withLine(diag("/p/a.go", "m"), 4, 9),
                    withLine(diag("/p/a.go", "m"), 4, 10), false},
        SameKeyCase{"CodesDiffer", diag("/p/a.go", "m"), diag("/p/a.go", "m", "V8002"), false},
        SameKeyCase{"WordsDiffer", diag("/p/a.go", "m x"), diag("/p/a.go", "m y"), false},
        SameKeyCase{"WhiteSpaceRunsDiffer", diag("/p/a.go", "m  x "), diag("/p/a.go", "m x"),
                    true}),
    [](const auto& info) { return info.param.name; });

// Indices 0 and 3 share the key a.go "m _" despite different directories and digits. Index 1 has
// no positions and index 4 has excluded code V001, so neither appears.
TEST(DiagsToSuppressedWarnings, MapsEachKeyToItsDiagnostics) {
  analysis::Diagnostic noPositions = diag("/p/a.go", "m");
  noPositions.Positions.clear();
  WarningsByKey byKey =
      diagsToSuppressedWarnings({diag("/p/a.go", "m 1"), noPositions, diag("/p/b.go", "m"),
                                 diag("/q/a.go", "m 2"), diag("/p/a.go", "m", "V001")});
  EXPECT_THAT(byKey, ElementsAre(Pair(*diagnosticKey(diag("/p/a.go", "m _")), ElementsAre(0u, 3u)),
                                 Pair(*diagnosticKey(diag("/p/b.go", "m")), ElementsAre(2u))));
}

report::JsonWarning jsonWarning() {
  // The root "/p" makes the report write the file relative to it, which the last test relies on.
  report::JsonReport r = report::ToJSONReport({diag("/p/a.go", "m")}, "/p");
  return (*r.warnings)[0];
}

struct JsonCase {
  std::string name;
  std::function<void(report::JsonWarning&)> change;
  JsonKey::Outcome want;
};

class JsonKeys : public ::testing::TestWithParam<JsonCase> {};

// The single-warning outcome and the list counts must agree: exactly one of byKey, skipped and
// excluded gets the warning.
TEST_P(JsonKeys, Outcome) {
  report::JsonWarning w = jsonWarning();
  GetParam().change(w);
  JsonWarningKeys keys = jsonWarningsToSuppressedWarnings({w});
  EXPECT_EQ(jsonWarningKey(w).outcome, GetParam().want);
  EXPECT_EQ(keys.skipped, GetParam().want == JsonKey::Outcome::kSkipped ? 1u : 0u);
  EXPECT_EQ(keys.excluded, GetParam().want == JsonKey::Outcome::kExcluded ? 1u : 0u);
  EXPECT_EQ(keys.byKey.size(), GetParam().want == JsonKey::Outcome::kKey ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Warnings, JsonKeys,
    ::testing::Values(
        JsonCase{"Complete", [](report::JsonWarning&) {}, JsonKey::Outcome::kKey},
        JsonCase{"ExcludedCode", [](report::JsonWarning& w) { w.code = "V004"; },
                 JsonKey::Outcome::kExcluded},
        JsonCase{"ExcludedCodeWithoutPositions",
                 [](report::JsonWarning& w) {
                   // The code is set before the positions are dropped, to show that exclusion wins
                   // over missing positions.
                   w.code = "V009";
                   w.positions.reset();
                 },
                 JsonKey::Outcome::kExcluded},
        JsonCase{"NullPositions", [](report::JsonWarning& w) { w.positions.reset(); },
                 JsonKey::Outcome::kSkipped},
        JsonCase{"NoPositions", [](report::JsonWarning& w) { w.positions->clear(); },
                 JsonKey::Outcome::kSkipped},
        JsonCase{"NoCode", [](report::JsonWarning& w) { w.code.clear(); },
                 JsonKey::Outcome::kSkipped},
        JsonCase{"NoMessage", [](report::JsonWarning& w) { w.message.clear(); },
                 JsonKey::Outcome::kSkipped},
        JsonCase{"NoFile", [](report::JsonWarning& w) { (*w.positions)[0].file.clear(); },
                 JsonKey::Outcome::kSkipped},
        JsonCase{"NoPreviousLine",
                 [](report::JsonWarning& w) { (*w.positions)[0].navigation.previousLine.reset(); },
                 JsonKey::Outcome::kSkipped},
        JsonCase{"NoCurrentLine",
                 [](report::JsonWarning& w) { (*w.positions)[0].navigation.currentLine.reset(); },
                 JsonKey::Outcome::kSkipped},
        JsonCase{"NoNextLine",
                 [](report::JsonWarning& w) { (*w.positions)[0].navigation.nextLine.reset(); },
                 JsonKey::Outcome::kSkipped}),
    [](const auto& info) { return info.param.name; });

TEST(JsonWarningKey, FileUnderTheSourceTreeMarkerKeepsItsBaseName) {
  report::JsonWarning w = jsonWarning();
  // The report's path differs from the absolute one, yet the key still holds the base name a.go.
  EXPECT_NE((*w.positions)[0].file, "/p/a.go");  // written against the root
  EXPECT_EQ(jsonWarningKey(w).key, *diagnosticKey(diag("/p/a.go", "m")));
}

}  // namespace
}  // namespace quarlo::suppression
