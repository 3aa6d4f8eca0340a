// The printer against go/printer itself: modules are loaded through the real
// front end, printed node by node, and compared with the oracle's records.
#include <gtest/gtest.h>

#include <filesystem>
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

struct Comparison {
  CorpusCounts counts;
  std::string report;
};

// CompareWithOracle loads dir through the front end and compares every
// expression and statement with the oracle's print of the same packages.
Comparison CompareWithOracle(const std::string& dir) {
  Comparison result;
  frontendRunner::CancelToken cancel;
  auto loaded = frontendRunner::LoadModule(testutil::BinPath("quarlo-golang-frontend"), dir, cancel,
                                           [](std::string_view) {});
  if (loaded.Err != nullptr) {
    ADD_FAILURE() << "loading " << dir << ": " << loaded.Err->Error();
    return result;
  }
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
    comparer.Compare(record);
  }
  comparer.Finish();
  result.counts = comparer.Counts();
  result.report = FormatCorpusReport(comparer.Counts(), comparer.Examples());
  return result;
}

TEST(PrinterOracleTest, SnippetsPrintAsGoPrinterDoes) {
  const Comparison c = CompareWithOracle(testutil::SourcePath("gomodel/printer/testdata/snippets"));
  EXPECT_GT(c.counts.compared, 1000) << c.report;
  EXPECT_EQ(c.counts.different, 0) << c.report;
  EXPECT_EQ(c.counts.unmatched, 0) << c.report;
  EXPECT_EQ(c.counts.unrecorded, 0) << c.report;
}

// A handful of standard-library packages whose imports are all public, copied
// into a module of their own so that the front end loads only them.
TEST(PrinterOracleTest, StandardLibrarySamplePrintsAsGoPrinterDoes) {
  const testutil::ProcessResult goroot =
      testutil::RunProcess({"/usr/bin/env", "go", "env", "GOROOT"});
  ASSERT_EQ(goroot.exitCode, 0) << goroot.err;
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
}

}  // namespace
}  // namespace quarlo::gomodel::printer
