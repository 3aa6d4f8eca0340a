#include "analyzer/rules/V8014/V8014.h"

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
  return testutil::SourcePath("analyzer/rules/V8014/testdata/" + name);
}

// What the fixture cannot say: the CWE and where the two conditions start
// and end.
TEST(V8014, CarriesCwe561AndCoversBothConditions) {
  std::vector<analysis::Diagnostic> found =
      ruletest::FixtureDiagnostics(*NewV8014Rule(), testdata("message"));
  ASSERT_EQ(found.size(), 1u);
  const analysis::Diagnostic& d = found[0];
  EXPECT_EQ(d.CweId, 561u);
  EXPECT_EQ(d.SastId, "");
  ASSERT_EQ(d.Positions.size(), 2u);
  EXPECT_EQ(d.Positions[0].StartColumn, 5u);
  EXPECT_EQ(d.Positions[1].EndColumn, 8u);
}

// Trees that the parser does not make (absent conditions, bodies and
// statements) and no type information at all: the two "ok" conditions then
// denote nothing and are not the same condition.
TEST(V8014, OddTreesWithoutTypeInformationRaiseNothing) {
  gomodel::arena::Arena arena;
  auto ifOk = [&arena](ast::BlockStmt* body) {
    auto* cond = ast::NewNode<ast::Ident>(arena);
    cond->Name = "ok";
    auto* ifStmt = ast::NewNode<ast::IfStmt>(arena);
    ifStmt->Cond = cond;
    ifStmt->Body = body;
    return ifStmt;
  };
  std::array<ast::Node*, 1> returns{ast::NewNode<ast::ReturnStmt>(arena)};
  auto* returningBody = ast::NewNode<ast::BlockStmt>(arena);
  returningBody->List = ast::List<ast::Stmt>(returns.data(), returns.size(), true);
  std::array<ast::Node*, 4> statements{ifOk(returningBody), nullptr, ifOk(nullptr),
                                       ast::NewNode<ast::IfStmt>(arena)};
  auto* block = ast::NewNode<ast::BlockStmt>(arena);
  block->List = ast::List<ast::Stmt>(statements.data(), statements.size(), true);

  analysis::RuleContext ctx;
  ctx.Parents = analysis::BuildParentsMap(*block);
  conditionAfterReturnRule rule;
  rule.VisitBlockStmt(*block, ctx);
  EXPECT_TRUE(ctx.Diagnostics().empty());
}

}  // namespace
}  // namespace quarlo::rules
