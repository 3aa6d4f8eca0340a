// The fixture driver, proved with a rule that exists only here.
#include "analyzer/rules/ruletest/ruletest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analyzer/analysis/context.h"
#include "tests/testutil/process.h"

namespace quarlo::rules::ruletest {
namespace {

namespace ast = gomodel::ast;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// callWarner warns at every call of bad (level 1) and of maybe (level 2).
class callWarner final : public analysis::IVisitCallExprRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V9101"; }
  // A fresh instance per call is what onlyThisRule hands to each file's analysis.
  std::unique_ptr<analysis::Rule> NewRule() const override {
    return std::make_unique<callWarner>();
  }
  void VisitCallExpr(const ast::CallExpr& call, analysis::RuleContext& ctx) override {
    const auto* name = ast::As<ast::Ident>(call.Fun);
    if (name == nullptr) return;
    // A call through a selector such as x.bad() has no plain identifier as its callee and is
    // skipped above; bad gives level 1, maybe level 2, any other name no warning.
    int level = name->Name == "bad" ? 1 : name->Name == "maybe" ? 2 : 0;
    if (level > 0) ctx.AddWarning(analysis::NewWarningAtNode(*this, call, "call", level).Build());
  }
};

std::string testdata(const std::string& name) {
  return testutil::SourcePath("analyzer/rules/ruletest/testdata/" + name);
}

TEST(CheckFixture, AnnotatedWarningsMatchExactly) {
  EXPECT_THAT(CheckFixture(callWarner(), testdata("matching")), IsEmpty());
}

TEST(CheckFixture, NamesMissingExtraAndMalformedWithFileAndLine) {
  EXPECT_THAT(CheckFixture(callWarner(), testdata("mismatched")),
              UnorderedElementsAre("calls.go:10: malformed want annotation 'X12'",
                                   "calls.go:7: unexpected warning V9101 (level 1): call",
                                   "calls.go:8: unexpected warning V9101 (level 2): call",
                                   "calls.go:8: missing warning V9101:1",
                                   "calls.go:9: missing warning V9101"));
}

TEST(CheckFixture, ModuleThatDoesNotLoadIsAProblem) {
  // The absent fixture gives one problem only, since CheckFixture returns as soon as loading
  // fails.
  std::vector<std::string> problems = CheckFixture(callWarner(), testdata("absent"));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_THAT(problems[0], ::testing::HasSubstr("the fixture did not load"));
}

TEST(ParseWantAnnotations, ReadsCodesLevelsAndRepeats) {
  Annotations got = ParseWantAnnotations(
      "a() // want V8001\n"
      "b() // want V8001 V8002,V8002\n"
      "c() // want V8011:2\n"
      "d() // wanted V8001\n"
      "e() // want V8011:7 v8001\n"
      "f() // want\n",
      "x.go");
  std::vector<std::string> expected;
  for (const Expectation& want : got.expected) {
    expected.push_back(std::to_string(want.line) + " " + want.code +
                       (want.level ? ":" + std::to_string(*want.level) : ""));
  }
  EXPECT_THAT(expected, ElementsAre("1 V8001", "2 V8001", "2 V8002", "2 V8002", "3 V8011:2"));
  EXPECT_THAT(got.malformed, ElementsAre("x.go:5: malformed want annotation 'V8011:7'",
                                         "x.go:5: malformed want annotation 'v8001'"));
}

TEST(FixtureCases, ListsModuleDirectoriesInNameOrder) {
  // Only subdirectories holding a go.mod are listed, sorted by path, so matching comes before
  // mismatched.
  std::vector<std::string> cases = FixtureCases(testdata(""));
  ASSERT_EQ(cases.size(), 2u);
  EXPECT_TRUE(cases[0].ends_with("/matching"));
  EXPECT_TRUE(cases[1].ends_with("/mismatched"));
}

}  // namespace
}  // namespace quarlo::rules::ruletest
