#include "analyzer/rules/V8020/V8020.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "analyzer/analysis/walker.h"
#include "analyzer/rules/ruletest/ruletest.h"
#include "gomodel/arena/arena.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;

std::string testdata(const std::string& name) {
  return testutil::SourcePath("analyzer/rules/V8020/testdata/" + name);
}

TEST(V8020, Fixtures) {
  std::vector<std::string> cases = ruletest::FixtureCases(testdata(""));
  ASSERT_FALSE(cases.empty());
  for (const std::string& dir : cases) ruletest::ExpectFixtureMatches(*NewV8020Rule(), dir);
}

// The detailed text names the condition; for a long condition it would be
// more than 60 bytes longer than the short message, which is then kept.
TEST(V8020, MessageNamesTheConditionUnlessItIsTooLong) {
  struct messageCase {
    uint64_t outerLine;
    uint64_t innerLine;
    std::string message;
  };
  const std::vector<messageCase> cases = {
      {4, 5, "Recurring check. The 'ok' condition was already verified on line 4."},
      {13, 14, "Recurring check. This condition was already verified on line 13."},
  };
  std::vector<analysis::Diagnostic> found =
      ruletest::FixtureDiagnostics(*NewV8020Rule(), testdata("message"));
  ASSERT_EQ(found.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const analysis::Diagnostic& d = found[i];
    EXPECT_EQ(d.Rule, "V8020");
    EXPECT_EQ(d.Message, cases[i].message);
    EXPECT_EQ(d.CweId, 571u);
    EXPECT_EQ(d.SastId, "");
    ASSERT_EQ(d.Positions.size(), 2u);
    EXPECT_EQ(d.Positions[0].StartLine, cases[i].outerLine);
    EXPECT_EQ(d.Positions[1].StartLine, cases[i].innerLine);
  }
}

// Trees that the parser does not make (absent conditions, bodies and
// statements) and no type information at all: the "ok" conditions then
// denote nothing and are not the same condition.
TEST(V8020, OddTreesWithoutTypeInformationRaiseNothing) {
  gomodel::arena::Arena arena;
  auto ifOk = [&arena](ast::BlockStmt* body) {
    auto* cond = ast::NewNode<ast::Ident>(arena);
    cond->Name = "ok";
    auto* ifStmt = ast::NewNode<ast::IfStmt>(arena);
    ifStmt->Cond = cond;
    ifStmt->Body = body;
    return ifStmt;
  };
  std::array<ast::Node*, 3> inner{nullptr, ifOk(nullptr), ast::NewNode<ast::IfStmt>(arena)};
  auto* thenBlock = ast::NewNode<ast::BlockStmt>(arena);
  thenBlock->List = ast::List<ast::Stmt>(inner.data(), inner.size(), true);
  auto* elseBlock = ast::NewNode<ast::BlockStmt>(arena);
  elseBlock->List = ast::List<ast::Stmt>(inner.data(), inner.size(), true);
  ast::IfStmt* outer = ifOk(thenBlock);
  outer->Else = elseBlock;
  ast::IfStmt* bare = ast::NewNode<ast::IfStmt>(arena);

  analysis::RuleContext ctx;
  ctx.Parents = analysis::BuildParentsMap(*outer);
  recurringCheckRule rule;
  rule.VisitIfStmt(*outer, ctx);
  rule.VisitIfStmt(*bare, ctx);
  EXPECT_TRUE(ctx.Diagnostics().empty());
}

TEST(V8020, NewRuleMakesAnotherV8020) {
  std::unique_ptr<analysis::Rule> rule = NewV8020Rule();
  std::unique_ptr<analysis::Rule> copy = rule->NewRule();
  EXPECT_NE(copy.get(), rule.get());
  EXPECT_EQ(copy->Name(), "V8020");
  EXPECT_EQ(copy->GetGroup(), "GA");
}

}  // namespace
}  // namespace quarlo::rules
