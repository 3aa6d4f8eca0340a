// V8010 over its fixture modules, and the exact form of its warning.
#include "analyzer/rules/V8010/V8010.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "analyzer/analysis/diagnostic.h"
#include "analyzer/analysis/walker.h"
#include "gomodel/arena/arena.h"
#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
using ::testing::IsEmpty;

std::string testdata(const std::string& name) {
  return testutil::SourcePath("analyzer/rules/V8010/testdata/" + name);
}

// Each position covers its case expression alone.
TEST(V8010, PositionsCoverTheExpressions) {
  std::vector<analysis::Diagnostic> found =
      ruletest::FixtureDiagnostics(*NewV8010Rule(), testdata("cases"));
  ASSERT_FALSE(found.empty());
  auto byLine = [](const analysis::Diagnostic& a, const analysis::Diagnostic& b) {
    return a.Positions[0].StartLine < b.Positions[0].StartLine;
  };
  std::sort(found.begin(), found.end(), byLine);
  const analysis::Diagnostic& first = found[0];  // the second case x of sameVariable
  ASSERT_EQ(first.Positions.size(), 2u);
  EXPECT_EQ(first.Positions[1].StartLine + 2, first.Positions[0].StartLine);
  for (const analysis::Position& p : first.Positions) {
    EXPECT_EQ(p.StartColumn, 7u);  // x after a tab and "case "
    EXPECT_EQ(p.EndColumn, 8u);
  }
}

// Without type information no two identifiers match, so nothing repeats.
TEST(V8010, NothingWithoutTypeInformation) {
  EXPECT_THAT(ruletest::FixtureDiagnosticsWithoutTypes(*NewV8010Rule(), testdata("cases")),
              IsEmpty());
}

// Trees that the parser does not make: a switch without a body, absent and
// foreign statements among the clauses, absent case values, and neither
// positions nor type information, so that the two x denote nothing.
TEST(V8010, OddTreesRaiseNothing) {
  gomodel::arena::Arena arena;
  auto* x = ast::NewNode<ast::Ident>(arena);
  x->Name = "x";
  std::array<ast::Node*, 2> values{nullptr, x};
  auto clause = [&arena, &values] {
    auto* c = ast::NewNode<ast::CaseClause>(arena);
    c->List = ast::List<ast::Expr>(values.data(), values.size(), true);
    return c;
  };
  std::array<ast::Node*, 5> statements{nullptr, ast::NewNode<ast::ExprStmt>(arena), clause(),
                                       clause(), ast::NewNode<ast::CaseClause>(arena)};
  auto* body = ast::NewNode<ast::BlockStmt>(arena);
  body->List = ast::List<ast::Stmt>(statements.data(), statements.size(), true);
  auto* withClauses = ast::NewNode<ast::SwitchStmt>(arena);
  withClauses->Body = body;
  auto* withoutBody = ast::NewNode<ast::SwitchStmt>(arena);

  analysis::RuleContext ctx;
  ctx.Parents = analysis::BuildParentsMap(*withClauses);
  duplicateCaseExpressionsRule rule;
  rule.VisitSwitchStmt(*withoutBody, ctx);
  rule.VisitSwitchStmt(*withClauses, ctx);
  EXPECT_THAT(ctx.Diagnostics(), IsEmpty());
}

}  // namespace
}  // namespace quarlo::rules
