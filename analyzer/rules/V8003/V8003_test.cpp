// V8003 over its fixture modules, and the texts of its warnings.
#include "analyzer/rules/V8003/V8003.h"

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
  return testutil::SourcePath("analyzer/rules/V8003/testdata/" + name);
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

TEST(V8003, Fixtures) {
  std::vector<std::string> cases = ruletest::FixtureCases(testdata(""));
  ASSERT_FALSE(cases.empty());
  for (const std::string& dir : cases) ruletest::ExpectFixtureMatches(*NewV8003Rule(), dir);
}

TEST(V8003, IdentifiesItself) {
  std::unique_ptr<analysis::Rule> rule = NewV8003Rule();
  EXPECT_EQ(rule->Name(), "V8003");
  EXPECT_EQ(rule->GetGroup(), "GA");
  EXPECT_EQ(rule->NewRule()->Name(), "V8003");
}

// Each unary operator suggests its own compound operator; every warning
// carries CWE-480 and covers the whole statement.
TEST(V8003, MessagesSuggestTheCompoundOperator) {
  std::vector<Diagnostic> found =
      diagnosticsOf(*NewV8003Rule(), testdata("assignments"), "/assignments.go");
  std::vector<std::string> messages;
  for (const Diagnostic& d : found) {
    messages.push_back(d.Message);
    EXPECT_EQ(d.Level, 1);
    EXPECT_EQ(d.CweId, 480u);
    EXPECT_EQ(d.SastId, "");
  }
  const std::string plus =
      "Possible incorrect assignment. Probably the '+=' operator should be used here.";
  const std::string minus =
      "Possible incorrect assignment. Probably the '-=' operator should be used here.";
  const std::string unequal =
      "Possible incorrect assignment. Probably the '!=' operator should be used here.";
  EXPECT_THAT(messages, ::testing::ElementsAre(plus, minus, minus, minus, unequal, unequal));
  ASSERT_FALSE(found.empty());
  ASSERT_EQ(found[0].Positions.size(), 1u);
  EXPECT_EQ(found[0].Positions[0].StartColumn, 2u);
  EXPECT_EQ(found[0].Positions[0].EndColumn, 8u);
}

}  // namespace
}  // namespace quarlo::rules
