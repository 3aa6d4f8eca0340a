/*
 * Tests V8020 in two ways. A fixture run through the rule must give exactly two diagnostics, each
 * tagged with CWE 571. A hand-built tree with missing pieces and no type information is passed
 * straight to VisitIfStmt, and it must report nothing.
 */
#include "analyzer/rules/V8020/V8020.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "analyzer/analysis/walker.h"
#include "gomodel/arena/arena.h"
#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;

std::string testdata(const std::string& name) {
  return testutil::SourcePath("analyzer/rules/V8020/testdata/" + name);
}

TEST(V8020, CarriesCwe571) {
  std::vector<analysis::Diagnostic> found =
      ruletest::FixtureDiagnostics(*NewV8020Rule(), testdata("message"));
  ASSERT_EQ(found.size(), 2u);
  for (const analysis::Diagnostic& d : found) {
    EXPECT_EQ(d.CweId, 571u);
    EXPECT_EQ(d.SastId, "");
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
  // Both branches get the same three statements: a null slot, an if whose condition is "ok" but
  // whose body is null, and an if with neither. Each branch therefore meets every odd case.
  std::array<ast::Node*, 3> inner{nullptr, ifOk(nullptr), ast::NewNode<ast::IfStmt>(arena)};
  auto* thenBlock = ast::NewNode<ast::BlockStmt>(arena);
  thenBlock->List = ast::List<ast::Stmt>(inner.data(), inner.size(), true);
  auto* elseBlock = ast::NewNode<ast::BlockStmt>(arena);
  elseBlock->List = ast::List<ast::Stmt>(inner.data(), inner.size(), true);
  ast::IfStmt* outer = ifOk(thenBlock);
  outer->Else = elseBlock;
  ast::IfStmt* bare = ast::NewNode<ast::IfStmt>(arena);

  // The context gets only a parents map, built from outer. It has no TypesInfo and no file set, so
  // nothing can resolve "ok" to an object.
  analysis::RuleContext ctx;
  ctx.Parents = analysis::BuildParentsMap(*outer);
  recurringCheckRule rule;
  rule.VisitIfStmt(*outer, ctx);
  // bare has no condition, so isCheckable rejects it at once and neither branch is walked.
  rule.VisitIfStmt(*bare, ctx);
  EXPECT_TRUE(ctx.Diagnostics().empty());
}

}  // namespace
}  // namespace quarlo::rules
