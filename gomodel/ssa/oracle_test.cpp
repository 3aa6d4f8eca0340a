// The model against go/ssa itself: for every function with a body of a few
// modules, the digest that the oracle computes from go/ssa equals the one
// computed from the model read from the front end's snapshot.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "gomodel/frontendRunner/runner.h"
#include "gomodel/ssa/oracle/compare.h"
#include "gomodel/ssa/value.h"
#include "tests/testutil/process.h"

namespace quarlo::gomodel::ssa {
namespace {

// goRoot is the GOROOT of the go command on PATH, or "" without one.
std::string goRoot() {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path != nullptr ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    std::filesystem::path go = std::filesystem::path(dir) / "go";
    if (dir.empty() || !std::filesystem::exists(go)) continue;
    testutil::ProcessResult r = testutil::RunProcess({go.string(), "env", "GOROOT"});
    if (r.exitCode == 0) return r.out.substr(0, r.out.find('\n'));
  }
  return "";
}

// moduleDir resolves a corpus entry: "std:" and a directory of GOROOT/src,
// or a directory of the source tree.
std::string moduleDir(const std::string& entry) {
  if (entry.starts_with("std:")) {
    std::string root = goRoot();
    return root.empty() ? "" : root + "/src/" + entry.substr(4);
  }
  return testutil::SourcePath(entry);
}

class OracleTest : public ::testing::TestWithParam<std::string> {};

TEST_P(OracleTest, EveryFunctionAgreesWithGoSsa) {
  std::string dir = moduleDir(GetParam());
  ASSERT_FALSE(dir.empty()) << "no go command on PATH";
  frontendRunner::CancelToken cancel;
  frontendRunner::LoadResult loaded = frontendRunner::LoadModule(
      testutil::BinPath("quarlo-golang-frontend"), dir, cancel, [](std::string_view) {});
  ASSERT_EQ(loaded.Err, nullptr) << loaded.Err->Error();
  testutil::ProcessResult digests =
      testutil::RunProcess({testutil::BinPath("quarlo-golang-oracle"), "ssa", dir});
  ASSERT_EQ(digests.exitCode, 0) << digests.err;

  std::istringstream in(digests.out);
  oracle::Comparison c;
  ASSERT_EQ(oracle::Compare(*loaded.Module, in, &c), nullptr);
  std::cout << GetParam() << ": " << c.Compared << " functions compared, " << c.Agreed
            << " agreed, " << c.ExtraInModel << " only in the model\n";
  EXPECT_GT(c.Compared, 0u);
  EXPECT_EQ(c.Agreed, c.Compared);
  EXPECT_EQ(c.MissingInModel, 0u);
  for (const std::string& d : c.Disagreements) ADD_FAILURE() << d;
}

INSTANTIATE_TEST_SUITE_P(Corpus, OracleTest,
                         ::testing::Values("gomodel/ssa/testdata/flow", "frontend", "std:container",
                                           "std:strings", "std:sort", "std:bufio",
                                           "std:text/tabwriter", "std:errors"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name;
                           for (char c : info.param) name += std::isalnum(c) ? c : '_';
                           return name;
                         });

// The instruction kinds are numbered alike on both sides.
TEST(OracleKinds, InstructionKindsMatch) {
  testutil::ProcessResult kinds =
      testutil::RunProcess({testutil::BinPath("quarlo-golang-oracle"), "ssa", "-kinds"});
  ASSERT_EQ(kinds.exitCode, 0) << kinds.err;
  std::string want;
  for (int k = 1; k <= static_cast<int>(kLastInstructionKind); ++k) {
    want += std::to_string(k) + " " + std::string(KindName(static_cast<Kind>(k))) + "\n";
  }
  EXPECT_EQ(kinds.out, want);
}

}  // namespace
}  // namespace quarlo::gomodel::ssa
