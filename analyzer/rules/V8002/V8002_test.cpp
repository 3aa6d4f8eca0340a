// V8002 over its fixture modules, and the texts of its warnings.
#include "analyzer/rules/V8002/V8002.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analyzer/core/jobs.h"
#include "analyzer/core/worker.h"
#include "analyzer/rules/ruletest/ruletest.h"
#include "gomodel/frontendRunner/runner.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

using analysis::Diagnostic;

std::string testdata(const std::string& name) {
  return testutil::SourcePath("analyzer/rules/V8002/testdata/" + name);
}

// diagnosticsOf analyses the files of the module in dir whose names end in
// suffix with the rule alone.
std::vector<Diagnostic> diagnosticsOf(const analysis::Rule& rule, const std::string& dir,
                                      const std::string& suffix) {
  gomodel::frontendRunner::CancelToken cancel;
  gomodel::frontendRunner::LoadResult loaded = gomodel::frontendRunner::LoadModule(
      testutil::BinPath("quarlo-golang-frontend"), dir, cancel, [](std::string_view) {});
  if (loaded.Err != nullptr) {
    ADD_FAILURE() << loaded.Err->Error();
    return {};
  }
  std::shared_ptr<gomodel::packages::LoadedModule> module(std::move(loaded.Module));
  core::modulePackages packages{dir, module->Pkgs, &module->FSet, module};
  core::RuleSource onlyRule = [&rule] {
    std::vector<std::unique_ptr<analysis::Rule>> rules;
    rules.push_back(rule.NewRule());
    return rules;
  };
  std::vector<Diagnostic> found;
  for (const core::fileJob& job : core::buildJobs({packages}, config::Config{}, nullptr).jobs) {
    if (!job.filename.ends_with(suffix)) continue;
    analysis::FileResult result = core::analyzeFile(job, onlyRule);
    found.insert(found.end(), result.diagnostics.begin(), result.diagnostics.end());
  }
  return found;
}

TEST(V8002, Fixtures) {
  std::vector<std::string> cases = ruletest::FixtureCases(testdata(""));
  ASSERT_FALSE(cases.empty());
  for (const std::string& dir : cases) ruletest::ExpectFixtureMatches(*NewV8002Rule(), dir);
}

TEST(V8002, IdentifiesItself) {
  std::unique_ptr<analysis::Rule> rule = NewV8002Rule();
  EXPECT_EQ(rule->Name(), "V8002");
  EXPECT_EQ(rule->GetGroup(), "GA");
  EXPECT_EQ(rule->NewRule()->Name(), "V8002");
}

// The detailed text names the target unless it would make the message too
// long; the warning covers the whole statement.
TEST(V8002, MessagesNameTheTarget) {
  std::vector<Diagnostic> found =
      diagnosticsOf(*NewV8002Rule(), testdata("assignments"), "/messages.go");
  std::vector<std::string> messages;
  for (const Diagnostic& d : found) {
    messages.push_back(d.Message);
    EXPECT_EQ(d.Level, 2);
    EXPECT_EQ(d.CweId, 0u);
    EXPECT_EQ(d.SastId, "");
  }
  EXPECT_THAT(messages, ::testing::ElementsAre("Self-assignment: 'p.x' assigned to itself",
                                               "Self-assignment."));
  ASSERT_EQ(found.size(), 2u);
  ASSERT_EQ(found[0].Positions.size(), 1u);
  EXPECT_EQ(found[0].Positions[0].StartColumn, 2u);
  EXPECT_EQ(found[0].Positions[0].EndColumn, 11u);
}

}  // namespace
}  // namespace quarlo::rules
