// The model's answers against go/types' own on real code: the fixture
// modules of this directory (one that type-checks, one that does not) and a
// handful of standard library packages, each loaded through the real front
// end and asked of the oracle.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "gomodel/frontendRunner/runner.h"
#include "gomodel/types/oracle_compare.h"
#include "tests/testutil/process.h"

namespace quarlo::gomodel::types {
namespace {

// Asks the go tool for GOROOT once and caches the answer. Trailing newline and carriage-return
// characters are removed so the path can be joined with "/src/".
std::string goroot() {
  static const std::string root = [] {
    testutil::ProcessResult r = testutil::RunProcess({"/usr/bin/env", "go", "env", "GOROOT"});
    std::string out = r.out;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }();
  return root;
}

// "std/strings" maps to GOROOT/src/strings. Any other name maps to a module under this directory's
// testdata, such as "broken".
std::string moduleDir(const std::string& name) {
  if (name.starts_with("std/")) return goroot() + "/src/" + name.substr(4);
  return testutil::SourcePath("gomodel/types/testdata/" + name);
}

class OracleTest : public ::testing::TestWithParam<std::string> {};

// Loads the module through the front end and runs the oracle binary in types mode on the same
// directory. Its output records are streamed to CompareWithOracle, which counts what it compared
// and lists where the model disagrees.
TEST_P(OracleTest, ModelAnswersAsGoTypesDoes) {
  std::string dir = moduleDir(GetParam());
  frontendRunner::CancelToken cancel;
  frontendRunner::LoadResult loaded = frontendRunner::LoadModule(
      testutil::BinPath("quarlo-golang-frontend"), dir, cancel, [](std::string_view) {});
  // Even the broken module must load without an error here.
  ASSERT_EQ(loaded.Err, nullptr) << loaded.Err->Error();
  testutil::ProcessResult oracle =
      testutil::RunProcess({testutil::BinPath("quarlo-golang-oracle"), "types", dir});
  ASSERT_EQ(oracle.exitCode, 0) << oracle.err;

  std::istringstream records(oracle.out);
  OracleComparison c = CompareWithOracle(*loaded.Module, records);
  std::cout << GetParam() << ": " << c.Counts.Expressions << " expressions, " << c.Counts.Pairs
            << " pairs, " << c.Counts.MethodSets << " method sets, " << c.Counts.Lookups
            << " lookups, " << c.Counts.Scopes << " scope lookups, " << c.Counts.Entries
            << " object and selection entries, " << c.Counts.Interfaces
            << " interface records compared\n";
  // Every count must be positive, so a comparison that matched nothing cannot pass.
  EXPECT_GT(c.Counts.Expressions, 0u);
  EXPECT_GT(c.Counts.Pairs, 0u);
  EXPECT_GT(c.Counts.MethodSets, 0u);
  EXPECT_GT(c.Counts.Lookups, 0u);
  EXPECT_GT(c.Counts.Scopes, 0u);
  EXPECT_GT(c.Counts.Entries, 0u);
  // Not every package of the sample meets an interface.
  if (GetParam() == "fixtures") EXPECT_GT(c.Counts.Interfaces, 0u);
  // At most twenty disagreements are reported one by one to keep the log short; the size check
  // below still fails on any disagreement.
  for (size_t i = 0; i < c.Disagreements.size() && i < 20; ++i) {
    ADD_FAILURE() << c.Disagreements[i];
  }
  EXPECT_EQ(c.Disagreements.size(), 0u);
}

// gtest parameter names allow only letters, digits and underscores, so each "/" becomes "_". For
// example, std/container/list runs as std_container_list.
INSTANTIATE_TEST_SUITE_P(Corpus, OracleTest,
                         ::testing::Values("fixtures", "broken", "std/strings", "std/sort",
                                           "std/context", "std/errors", "std/container/list",
                                           "std/unicode/utf8"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (c == '/') c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace quarlo::gomodel::types
