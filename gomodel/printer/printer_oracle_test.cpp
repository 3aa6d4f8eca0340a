// The printer against go/printer itself: modules are loaded through the real
// front end, printed node by node, and compared with the oracle's records.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "gomodel/frontendRunner/runner.h"
#include "gomodel/printer/corpus_compare.h"
#include "tests/testutil/process.h"
#include "tests/testutil/temp_dir.h"

namespace quarlo::gomodel::printer {
namespace {

namespace fs = std::filesystem;

// Checks the printer against go/printer. CompareWithOracle loads a directory through the front-end
// binary and runs the oracle binary over the same directory. It parses each output line into an
// OracleRecord and passes every record to a CorpusComparer, whose counts and report form a
// Comparison. The OracleRecordTest cases exercise the record parser alone on hand-built lines. The
// PrinterOracleTest cases run the full comparison on the snippets corpus and on a copied
// standard-library sample, and assert on the counts with the report attached to each failure.
struct Comparison {
  CorpusCounts counts;
  std::string report;
};

// CompareWithOracle loads dir through the front end and compares every
// expression and statement with the oracle's print of the same packages,
// each record passed through alter first.
Comparison CompareWithOracle(const std::string& dir,
                             const std::function<void(OracleRecord&)>& alter = nullptr) {
  // Each early return below hands back result as constructed here, after ADD_FAILURE has already
  // recorded the cause.
  Comparison result;
  frontendRunner::CancelToken cancel;
  // The progress callback discards every message it receives.
  auto loaded = frontendRunner::LoadModule(testutil::BinPath("quarlo-golang-frontend"), dir, cancel,
                                           [](std::string_view) {});
  if (loaded.Err != nullptr) {
    ADD_FAILURE() << "loading " << dir << ": " << loaded.Err->Error();
    return result;
  }
  // The oracle reads the same directory as the load, so its records describe the packages the
  // comparer holds.
  const testutil::ProcessResult oracle = testutil::RunProcess(
      {testutil::BinPath("quarlo-golang-oracle"), "print", "-dir", dir, "-tests", "./..."});
  if (oracle.exitCode != 0) {
    ADD_FAILURE() << "oracle failed: " << oracle.err;
    return result;
  }
  CorpusComparer comparer(*loaded.Module, 10);
  std::istringstream lines(oracle.out);
  std::string line;
  int64_t lineNumber = 0;
  OracleRecord record;
  while (std::getline(lines, line)) {
    if (auto err = ParseOracleRecord(line, ++lineNumber, &record)) {
      ADD_FAILURE() << err->Error();
      return result;
    }
    // alter runs before Compare, so a test can change oracle records and observe how the comparer
    // counts the change.
    if (alter) alter(record);
    comparer.Compare(record);
  }
  comparer.Finish();
  result.counts = comparer.Counts();
  result.report = FormatCorpusReport(comparer);
  return result;
}

// kRecordHead is an unterminated JSON prefix; each test appends its position fields and the
// closing brace.
constexpr std::string_view kRecordHead =
    R"({"file":"/m/a.go","kind":"Ident","start":3,"end":4,"text":"x")";

// Two-element positions take the record's file, while adjusted three-element positions keep their
// own name, and an empty name stays empty.
TEST(OracleRecordTest, PositionsNameTheirFileOnlyWhenItIsAnother) {
  const std::string line = std::string(kRecordHead) +
                           R"(,"startPos":[1,4],"endPos":[1,5],"startAdj":[7,1,"g.go"],)"
                           R"("endAdj":[7,2,""]})";
  OracleRecord r;
  ASSERT_EQ(ParseOracleRecord(line, 1, &r), nullptr);
  EXPECT_EQ(r.startPos, (OraclePosition{"/m/a.go", 1, 4}));
  EXPECT_EQ(r.endPos, (OraclePosition{"/m/a.go", 1, 5}));
  EXPECT_EQ(r.startAdj, (OraclePosition{"g.go", 7, 1}));
  EXPECT_EQ(r.endAdj, (OraclePosition{"", 7, 2}));
}

TEST(OracleRecordTest, MalformedPositionsAreNamedWithTheirLine) {
  const std::string rest = R"(,"endPos":[1,5],"startAdj":[1,4],"endAdj":[1,5]})";
  for (const std::string startPos :
       {"", R"(,"startPos":"1:4")", R"(,"startPos":[1])", R"(,"startPos":[1,4,"f",5])",
        R"(,"startPos":["1",4])", R"(,"startPos":[-1,4])", R"(,"startPos":[1,4.5])",
        R"(,"startPos":[1,4,7])", R"(,"startPos":[1,99999999999])"}) {
    OracleRecord r;
    const auto err = ParseOracleRecord(std::string(kRecordHead) + startPos + rest, 12, &r);
    ASSERT_NE(err, nullptr) << startPos;
    EXPECT_NE(err->Error().find("line 12"), std::string::npos) << err->Error();
    EXPECT_NE(err->Error().find("startPos"), std::string::npos) << err->Error();
  }
}

// Every compared node has a start and an end position, so both compared totals must be twice the
// number of compared nodes.
void ExpectSamePositions(const Comparison& c) {
  EXPECT_EQ(c.counts.positionsCompared, 2 * c.counts.compared) << c.report;
  EXPECT_EQ(c.counts.adjustedCompared, 2 * c.counts.compared) << c.report;
  EXPECT_EQ(c.counts.positionsDifferent, 0) << c.report;
  EXPECT_EQ(c.counts.adjustedDifferent, 0) << c.report;
}

TEST(PrinterOracleTest, SnippetsPrintAsGoPrinterDoes) {
  const Comparison c = CompareWithOracle(testutil::SourcePath("gomodel/printer/testdata/snippets"));
  EXPECT_GT(c.counts.compared, 1000) << c.report;
  EXPECT_EQ(c.counts.different, 0) << c.report;
  EXPECT_EQ(c.counts.unmatched, 0) << c.report;
  EXPECT_EQ(c.counts.unrecorded, 0) << c.report;
  ExpectSamePositions(c);
  // directives.go moves the positions after each of its line directives.
  EXPECT_GT(c.counts.adjustedMoved, 50) << c.report;
}

// A position that go/token would spell otherwise is counted and shown, as
// parsed and adjusted alike, without touching the print comparison.
TEST(PrinterOracleTest, PositionsThatDifferAreCountedAndShown) {
  // altered stops after two ReturnStmt records from directives.go, so exactly two records differ
  // in each position kind.
  int altered = 0;
  const Comparison c = CompareWithOracle(
      testutil::SourcePath("gomodel/printer/testdata/snippets"), [&altered](OracleRecord& r) {
        if (altered < 2 && r.file.ends_with("directives.go") && r.kind == "ReturnStmt") {
          ++altered;
          // One change lands in parsed positions and one in adjusted positions, while the text is
          // left alone, so different must stay 0.
          r.endPos.column += 1;
          r.startAdj.filename = "elsewhere.go";
        }
      });
  ASSERT_EQ(altered, 2);
  EXPECT_EQ(c.counts.different, 0) << c.report;
  EXPECT_EQ(c.counts.positionsDifferent, 2) << c.report;
  EXPECT_EQ(c.counts.adjustedDifferent, 2) << c.report;
  EXPECT_NE(c.report.find("--- end of ReturnStmt at "), std::string::npos) << c.report;
  EXPECT_NE(c.report.find("--- adjusted start of ReturnStmt at "), std::string::npos) << c.report;
  EXPECT_NE(c.report.find("go/token: elsewhere.go:"), std::string::npos) << c.report;
}

// A handful of standard-library packages whose imports are all public, copied
// into a module of their own so that the front end loads only them.
TEST(PrinterOracleTest, StandardLibrarySamplePrintsAsGoPrinterDoes) {
  const testutil::ProcessResult goroot =
      testutil::RunProcess({"/usr/bin/env", "go", "env", "GOROOT"});
  ASSERT_EQ(goroot.exitCode, 0) << goroot.err;
  // The go command's output ends in a newline, so only the text before the first newline is used
  // as the root.
  const fs::path src = fs::path(goroot.out.substr(0, goroot.out.find('\n'))) / "src";
  const std::vector<std::string> packages = {"go/printer",     "go/ast",        "go/scanner",
                                             "text/tabwriter", "encoding/csv",  "flag",
                                             "regexp/syntax",  "container/list"};
  testutil::TempDir module;
  module.Write("go.mod", "module corpus.test\n\ngo 1.24\n");
  for (const std::string& pkg : packages) {
    fs::create_directories(module.path() / pkg);
    for (const fs::directory_entry& e : fs::directory_iterator(src / pkg)) {
      const std::string name = e.path().filename().string();
      // Test files are left out, so only the package sources are copied into the module.
      if (name.ends_with(".go") && !name.ends_with("_test.go")) {
        fs::copy_file(e.path(), module.path() / pkg / name);
      }
    }
  }
  const Comparison c = CompareWithOracle(module.path().string());
  EXPECT_GT(c.counts.compared, 50000) << c.report;
  EXPECT_EQ(c.counts.different, 0) << c.report;
  EXPECT_EQ(c.counts.unmatched, 0) << c.report;
  EXPECT_EQ(c.counts.unrecorded, 0) << c.report;
  ExpectSamePositions(c);
}

}  // namespace
}  // namespace quarlo::gomodel::printer
