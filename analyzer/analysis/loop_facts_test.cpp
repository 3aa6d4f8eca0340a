// The loop facts of the fixture's loops.go, read through the real front end:
// each for statement's clauses, counters, changed variables and condition,
// and the loops that enclose a node.
#include "analyzer/analysis/loop_facts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyzer/analysis/facts_test_support.h"
#include "gomodel/printer/printer.h"

namespace quarlo::analysis {
namespace {

namespace ast = gomodel::ast;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

std::string text(const ast::Node* n) {
  return n == nullptr ? "" : gomodel::printer::Print(testing::FactsModule().FSet, n);
}

std::vector<std::string> names(const std::vector<const ast::Ident*>& ids) {
  std::vector<std::string> out;
  for (const ast::Ident* id : ids) out.emplace_back(id->Name);
  return out;
}

// forsOf lists the for statements of the fixture function fn in source order.
std::vector<const ast::ForStmt*> forsOf(std::string_view fn) {
  std::vector<const ast::ForStmt*> out;
  ast::Preorder(&testing::FactsFuncDecl(fn), [&out](const ast::Node* n) {
    if (const auto* stmt = ast::As<ast::ForStmt>(n)) out.push_back(stmt);
  });
  return out;
}

// forOf is the index-th for statement of fn; it throws when there is none,
// so that a fixture edit cannot empty a case.
const ast::ForStmt& forOf(std::string_view fn, size_t index) {
  std::vector<const ast::ForStmt*> fors = forsOf(fn);
  if (index >= fors.size()) throw std::runtime_error("no such loop in " + std::string(fn));
  return *fors[index];
}

struct loopsFixture : ::testing::Test {
  loopsFixture() : ctx(testing::SyntaxContext(testing::FactsFile("loops.go"))) {}
  const LoopFacts& facts() { return ctx->Facts<LoopFacts>(); }
  std::unique_ptr<RuleContext> ctx;
};

// loopCase is one for statement of the fixture (the index-th of fn) and what
// its record must say; "" stands for an absent clause or operand.
struct loopCase {
  std::string fn;
  size_t index;
  std::string init, cond, post;
  std::vector<std::string> control, changed;
  std::string op, left, right;
  std::vector<std::string> comparisons;
  std::string outer;  // the Init of the enclosing for statement, or ""
};

const std::vector<loopCase>& loopCases() {
  static const std::vector<loopCase> cases = {
      {"nested", 0, "i := 0", "i < n", "i++", {"i"}, {"i"}, "<", "i", "n", {"i < n"}, ""},
      {"nested",
       1,
       "j := 0",
       "j < m && j != i",
       "j += 2",
       {"j"},
       {"j"},
       "&&",
       "j < m",
       "j != i",
       {"j < m", "j != i"},
       "i := 0"},
      {"twoCounters",
       0,
       "i, j := 0, n",
       "i < j",
       "i, j = i+1, j-1",
       {"i", "j"},
       {"i", "j"},
       "<",
       "i",
       "j",
       {"i < j"},
       ""},
      {"incDecInit",
       0,
       "i++",
       "i < n && next()",
       "",
       {"i"},
       {},
       "&&",
       "i < n",
       "next()",
       {"i < n"},
       ""},
      {"noInit", 0, "", "i < n", "i++", {}, {"i"}, "<", "i", "n", {"i < n"}, ""},
      {"noInit", 1, "", "", "", {}, {}, "", "", "", {}, ""},
      {"otherClauses", 0, "ok := true", "ok", "ok = next()", {"ok"}, {"ok"}, "", "", "", {}, ""},
      {"otherClauses", 1, "c.i = 0", "c.i < n", "c.i++", {}, {}, "<", "c.i", "n", {"c.i < n"}, ""},
      {"otherClauses",
       2,
       "i := 0",
       "i < n",
       "func() { i++; i += 2 }()",
       {"i"},
       {"i", "i"},
       "<",
       "i",
       "n",
       {"i < n"},
       ""},
      {"labelled",
       0,
       "r := 0",
       "r < len(rows)",
       "r++",
       {"r"},
       {"r"},
       "<",
       "r",
       "len(rows)",
       {"r < len(rows)"},
       ""},
      {"labelled", 1, "k := 0", "k < v", "k++", {"k"}, {"k"}, "<", "k", "v", {"k < v"}, "r := 0"},
  };
  return cases;
}

std::vector<std::string> texts(const std::vector<const ast::BinaryExpr*>& exprs) {
  std::vector<std::string> out;
  for (const ast::BinaryExpr* e : exprs) out.push_back(text(e));
  return out;
}

TEST_F(loopsFixture, EachForStatementHasItsClausesCountersAndCondition) {
  for (const loopCase& c : loopCases()) {
    SCOPED_TRACE(c.fn + " loop " + std::to_string(c.index));
    const ast::ForStmt& stmt = forOf(c.fn, c.index);
    const ForLoop* loop = facts().Of(stmt);
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->Stmt, &stmt);
    EXPECT_EQ(text(loop->Init), c.init);
    EXPECT_EQ(text(loop->Cond), c.cond);
    EXPECT_EQ(text(loop->Post), c.post);
    EXPECT_THAT(names(loop->ControlVariables), ElementsAreArray(c.control));
    EXPECT_THAT(names(loop->ChangedVariables), ElementsAreArray(c.changed));
    EXPECT_EQ(loop->Condition.IsBinary(), !c.op.empty());
    EXPECT_EQ(loop->Condition.IsBinary() ? gomodel::token::String(loop->Condition.Op) : "", c.op);
    EXPECT_EQ(text(loop->Condition.Left), c.left);
    EXPECT_EQ(text(loop->Condition.Right), c.right);
    EXPECT_EQ(loop->Condition.IsConjunction(), c.op == "&&");
    EXPECT_THAT(texts(Comparisons(loop->Condition)), ElementsAreArray(c.comparisons));
    EXPECT_EQ(loop->Outer == nullptr ? "" : text(loop->Outer->Init), c.outer);
  }
}

// The counters are the very identifiers of the tree, so that rules can point
// warnings at them and compare their objects.
TEST_F(loopsFixture, CountersAreTheIdentifiersOfTheClauses) {
  const ast::ForStmt& stmt = forOf("twoCounters", 0);
  const ForLoop& loop = *facts().Of(stmt);
  const auto& init = *ast::As<ast::AssignStmt>(stmt.Init);
  const auto& post = *ast::As<ast::AssignStmt>(stmt.Post);
  EXPECT_THAT(loop.ControlVariables, ElementsAre(init.Lhs[0], init.Lhs[1]));
  EXPECT_THAT(loop.ChangedVariables, ElementsAre(post.Lhs[0], post.Lhs[1]));
}

TEST_F(loopsFixture, LoopsListsEveryForStatementOfTheFileInSourceOrder) {
  std::vector<const ast::ForStmt*> want;
  ast::Preorder(&testing::FactsFile("loops.go"), [&want](const ast::Node* n) {
    if (const auto* stmt = ast::As<ast::ForStmt>(n)) want.push_back(stmt);
  });
  ASSERT_EQ(want.size(), loopCases().size());
  std::vector<const ast::ForStmt*> got;
  for (const ForLoop& loop : facts().Loops()) got.push_back(loop.Stmt);
  EXPECT_EQ(got, want);
}

TEST_F(loopsFixture, ALoopOfAnotherFileHasNoRecord) {
  EXPECT_EQ(facts().Of(forOf("loopSum", 0)), nullptr);
}

// enclosingCase is a node of fn (see pick), the inits of the for statements
// that enclose it, innermost first, and its nearest loop as pick names it.
struct enclosingCase {
  std::string fn;
  std::string node;
  std::vector<std::string> fors;
  std::string nearest;  // "" when there is none
};

// pick finds the node of a case: "for INIT" is the for statement with that
// init, "range X" the range statement over X, anything else the first node
// printed so.
const ast::Node& pick(const std::string& fn, const std::string& node) {
  const ast::Node* found = nullptr;
  ast::Preorder(&testing::FactsFuncDecl(fn), [&](const ast::Node* n) {
    if (found != nullptr) return;
    const auto* loop = ast::As<ast::ForStmt>(n);
    const auto* range = ast::As<ast::RangeStmt>(n);
    if ((loop != nullptr && "for " + text(loop->Init) == node) ||
        (range != nullptr && "range " + text(range->X) == node) || text(n) == node) {
      found = n;
    }
  });
  if (found == nullptr) throw std::runtime_error("no \"" + node + "\" in " + fn);
  return *found;
}

std::string describe(const ast::Stmt* loop) {
  if (loop == nullptr) return "";
  if (const auto* range = ast::As<ast::RangeStmt>(loop)) return "range " + text(range->X);
  return "for " + text(ast::As<ast::ForStmt>(loop)->Init);
}

TEST_F(loopsFixture, EnclosingForsAndNearestLoopOfANode) {
  const std::vector<enclosingCase> cases = {
      {"nested", "use(i, j)", {"j := 0", "i := 0"}, "for j := 0"},
      {"nested", "for j := 0", {"i := 0"}, "for i := 0"},
      {"nested", "for i := 0", {}, ""},
      // Function literals do not stop the search; range statements are
      // loops but not for statements.
      {"labelled", "use(k)", {"k := 0", "r := 0"}, "for k := 0"},
      {"labelled", "for k := 0", {"r := 0"}, "range rows[r]"},
      {"labelled", "f()", {"r := 0"}, "range rows[r]"},
      {"labelled", "continue outer", {"r := 0"}, "range rows[r]"},
      {"labelled", "len(rows)", {"r := 0"}, "for r := 0"},
      {"noInit", "i := 0", {}, ""},
  };
  for (const enclosingCase& c : cases) {
    SCOPED_TRACE(c.fn + ": " + c.node);
    const ast::Node& node = pick(c.fn, c.node);
    std::vector<std::string> got;
    for (const ForLoop* loop : facts().EnclosingFors(node)) got.push_back(text(loop->Init));
    EXPECT_THAT(got, ElementsAreArray(c.fors));
    EXPECT_EQ(describe(facts().NearestLoop(node)), c.nearest);
  }
}

TEST(LoopFacts, AContextWithoutAParentsTableHasNoLoops) {
  RuleContext ctx;
  const LoopFacts& facts = ctx.Facts<LoopFacts>();
  EXPECT_THAT(facts.Loops(), IsEmpty());
  const ast::ForStmt& stmt = forOf("nested", 1);
  EXPECT_EQ(facts.Of(stmt), nullptr);
  EXPECT_THAT(facts.EnclosingFors(stmt), IsEmpty());
  EXPECT_EQ(facts.NearestLoop(stmt), nullptr);
}

TEST(CollectChangedVariables, NoStatementChangesNothing) {
  EXPECT_THAT(CollectChangedVariables(nullptr), IsEmpty());
}

}  // namespace
}  // namespace quarlo::analysis
