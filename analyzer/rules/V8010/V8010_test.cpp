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
#include "analyzer/rules/ruletest/ruletest.h"
#include "gomodel/arena/arena.h"
#include "gomodel/frontendRunner/runner.h"
#include "gomodel/packages/packages.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
using ::testing::IsEmpty;

std::string testdata(const std::string& name) {
  return testutil::SourcePath("analyzer/rules/V8010/testdata/" + name);
}

// walkFixture runs the rule alone over every file of the fixture module in
// dir, with the packages' type information or, when withTypes is false,
// with none at all.
std::vector<analysis::Diagnostic> walkFixture(const std::string& dir, bool withTypes) {
  gomodel::frontendRunner::CancelToken cancel;
  gomodel::frontendRunner::LoadResult loaded = gomodel::frontendRunner::LoadModule(
      testutil::BinPath("quarlo-golang-frontend"), dir, cancel, [](std::string_view) {});
  if (loaded.Err != nullptr) {
    ADD_FAILURE() << dir << ": " << loaded.Err->Error();
    return {};
  }
  std::vector<analysis::Diagnostic> found;
  for (const gomodel::packages::Package* pkg : loaded.Module->Pkgs) {
    for (size_t i = 0; i < pkg->Syntax.size() && i < pkg->CompiledGoFiles.size(); ++i) {
      std::vector<std::unique_ptr<analysis::Rule>> rules;
      rules.push_back(NewV8010Rule());
      analysis::FileResult result = analysis::RunRules(*pkg->Syntax[i], loaded.Module->FSet,
                                                       withTypes ? pkg->TypesInfo : nullptr,
                                                       pkg->CompiledGoFiles[i], rules, nullptr);
      EXPECT_EQ(result.error, nullptr) << pkg->CompiledGoFiles[i] << ": " << result.error->Error();
      found.insert(found.end(), result.diagnostics.begin(), result.diagnostics.end());
    }
  }
  return found;
}

TEST(V8010, Fixtures) {
  for (const std::string& dir : ruletest::FixtureCases(testdata(""))) {
    ruletest::ExpectFixtureMatches(*NewV8010Rule(), dir);
  }
}

// The later expression comes first, then the earlier one it repeats.
TEST(V8010, WarnsAtTheLaterExpressionThenTheEarlier) {
  std::vector<analysis::Diagnostic> found = walkFixture(testdata("cases"), true);
  ASSERT_FALSE(found.empty());
  for (const analysis::Diagnostic& d : found) {
    EXPECT_EQ(d.Rule, "V8010");
    EXPECT_EQ(d.Message, "Two or more case branches have equivalent expressions.");
    EXPECT_EQ(d.CweId, 0u);
    EXPECT_EQ(d.SastId, "");
  }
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
  EXPECT_THAT(walkFixture(testdata("cases"), false), IsEmpty());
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
