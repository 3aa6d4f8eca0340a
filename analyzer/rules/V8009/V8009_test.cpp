// V8009 over its fixture modules, and the exact form of its warning.
#include "analyzer/rules/V8009/V8009.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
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
  return testutil::SourcePath("analyzer/rules/V8009/testdata/" + name);
}

std::vector<uint64_t> startLines(const analysis::Diagnostic& d) {
  std::vector<uint64_t> lines;
  for (const analysis::Position& p : d.Positions) lines.push_back(p.StartLine);
  return lines;
}

// clauseLineOf is the line of the first clause of the switch that opens the
// function func of the fixture file at path: two lines below its header.
uint64_t clauseLineOf(const std::string& path, const std::string& func) {
  std::ifstream in(path);
  std::string line;
  for (uint64_t number = 1; std::getline(in, line); ++number) {
    if (line.starts_with("func " + func + "(")) return number + 2;
  }
  ADD_FAILURE() << "no function " << func << " in " << path;
  return 0;
}

// Every position of a group starts at its clause's case keyword.
TEST(V8009, PositionsStartAtTheCaseKeywords) {
  struct groupCase {
    std::string func;
    std::vector<uint64_t> lineOffsets;  // of the clauses from the first
  };
  const std::vector<groupCase> cases = {
      {"pairBesideOtherClause", {0, 1}},
      {"threeIdenticalClauses", {0, 1, 2}},
      {"fourIdenticalClauses", {0, 1, 2, 3}},
      {"statementOverTwoLines", {0, 2}},
  };
  std::vector<analysis::Diagnostic> found =
      ruletest::FixtureDiagnostics(*NewV8009Rule(), testdata("repeats"));
  for (const groupCase& c : cases) {
    uint64_t first = clauseLineOf(testdata("repeats/repeats.go"), c.func);
    auto at = std::find_if(found.begin(), found.end(), [first](const analysis::Diagnostic& d) {
      return !d.Positions.empty() && d.Positions[0].StartLine == first;
    });
    ASSERT_NE(at, found.end()) << c.func;
    std::vector<uint64_t> expected;
    for (uint64_t offset : c.lineOffsets) expected.push_back(first + offset);
    EXPECT_EQ(startLines(*at), expected) << c.func;
    for (const analysis::Position& p : at->Positions) {
      EXPECT_EQ(p.StartColumn, 2u) << c.func;  // the case keyword, after one tab
    }
  }
}

// Without type information no two identifiers match, so nothing repeats.
TEST(V8009, NothingWithoutTypeInformation) {
  for (const std::string& dir : ruletest::FixtureCases(testdata(""))) {
    EXPECT_THAT(ruletest::FixtureDiagnosticsWithoutTypes(*NewV8009Rule(), dir), IsEmpty()) << dir;
  }
}

// Trees that the parser does not make: a switch without a body, absent and
// foreign statements among the clauses, absent statements, case values and
// results, and neither positions, type information nor an enclosing file.
TEST(V8009, OddTreesRaiseNothing) {
  gomodel::arena::Arena arena;
  std::array<ast::Node*, 1> absent{nullptr};
  auto clause = [&arena, &absent](ast::Node* stmt, bool isDefault) {
    auto* c = ast::NewNode<ast::CaseClause>(arena);
    if (!isDefault) c->List = ast::List<ast::Expr>(absent.data(), absent.size(), true);
    ast::Node** only = arena.NewArray<ast::Node*>(1);
    only[0] = stmt;
    c->Body = ast::List<ast::Stmt>(only, 1, true);
    return c;
  };
  auto* returnOfAbsent = ast::NewNode<ast::ReturnStmt>(arena);
  returnOfAbsent->Results = ast::List<ast::Expr>(absent.data(), absent.size(), true);
  std::array<ast::Node*, 6> statements{nullptr,
                                       ast::NewNode<ast::ExprStmt>(arena),
                                       clause(nullptr, false),
                                       clause(nullptr, false),
                                       clause(returnOfAbsent, false),
                                       clause(nullptr, true)};
  auto* body = ast::NewNode<ast::BlockStmt>(arena);
  body->List = ast::List<ast::Stmt>(statements.data(), statements.size(), true);
  auto* withClauses = ast::NewNode<ast::SwitchStmt>(arena);
  withClauses->Body = body;
  auto* withoutBody = ast::NewNode<ast::SwitchStmt>(arena);

  analysis::RuleContext ctx;
  ctx.Parents = analysis::BuildParentsMap(*withClauses);
  duplicateCaseBodiesRule rule;
  rule.VisitSwitchStmt(*withoutBody, ctx);
  rule.VisitSwitchStmt(*withClauses, ctx);
  EXPECT_THAT(ctx.Diagnostics(), IsEmpty());
}

}  // namespace
}  // namespace quarlo::rules
