// Descendants, ancestors, nesting and calls over fixture functions.
#include "analyzer/utils/tree_search.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "analyzer/analysis/walker.h"
#include "analyzer/utils/helpers_fixture_test.h"
#include "analyzer/utils/idents.h"

namespace quarlo::utils {
namespace {

using ::testing::ElementsAre;
namespace ast = gomodel::ast;
using testing::Fixture;
using ::testing::IsEmpty;

// Renders each node back to source text through the fixture's file set, so expectations can be
// written as Go code.
std::vector<std::string> textsOf(const std::vector<const ast::Node*>& nodes, const Fixture& fx) {
  std::vector<std::string> texts;
  for (const ast::Node* n : nodes) texts.push_back(NodeToString(n, fx.Fset()));
  return texts;
}

TEST(Descendants, StartWithTheRootWhateverTheFlag) {
  Fixture fx("nested");
  const auto* sum = fx.Find<ast::BinaryExpr>("x + 1");
  for (bool includeSelf : {false, true}) {
    std::vector<const ast::Node*> nodes = Descendants(sum, includeSelf);
    ASSERT_EQ(nodes.size(), 3u) << includeSelf;
    EXPECT_EQ(nodes[0], sum);
    EXPECT_EQ(nodes[1], sum->X);
    EXPECT_EQ(nodes[2], sum->Y);
  }
  // x*2 + 1 shows the depth-first order: the whole sum, then its left product with both operands,
  // then the right operand.
  EXPECT_THAT(textsOf(Descendants(fx.Find<ast::BinaryExpr>("x*2 + 1"), false), fx),
              ElementsAre("x*2 + 1", "x * 2", "x", "2", "1"));
  // A null root gives an empty list rather than a null entry.
  EXPECT_THAT(Descendants(nullptr, false), IsEmpty());
}

TEST(DescendantsOfType, TheRootOnlyWhenAskedFor) {
  Fixture fx("nested");
  const auto* sum = fx.Find<ast::BinaryExpr>("x*2 + 1");
  // The root is left out when includeSelf is false, so only the inner product x*2 remains.
  std::vector<const ast::BinaryExpr*> below = DescendantsOfType<ast::BinaryExpr>(sum, false);
  ASSERT_EQ(below.size(), 1u);
  EXPECT_EQ(below[0], sum->X);
  std::vector<const ast::BinaryExpr*> withRoot = DescendantsOfType<ast::BinaryExpr>(sum, true);
  ASSERT_EQ(withRoot.size(), 2u);
  EXPECT_EQ(withRoot[0], sum);
  EXPECT_EQ(withRoot[1], sum->X);
  EXPECT_THAT(DescendantsOfType<ast::CallExpr>(sum, true), IsEmpty());
  EXPECT_EQ(DescendantsOfType<ast::Ident>(fx.Func(), false).front(), fx.Func()->Name);
}

TEST(UpTo, NearestProperAncestorOfTheKind) {
  Fixture fx("nested");
  const auto& parents = fx.Ctx().Parents;
  const auto* sum = fx.Find<ast::BinaryExpr>("x*2 + 1");
  const auto* product = ast::As<ast::BinaryExpr>(sum->X);
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(UpTo<ast::BinaryExpr>(parents, product), sum);
  // product->X is a plain identifier whose parent is the product, so the nearest BinaryExpr is one
  // level up.
  EXPECT_EQ(UpTo<ast::BinaryExpr>(parents, product->X), product);
  // The outer sum has no BinaryExpr above it and is never its own answer.
  EXPECT_EQ(UpTo<ast::BinaryExpr>(parents, sum), nullptr);
  EXPECT_EQ(UpTo<ast::FuncDecl>(parents, product), fx.Func());
  EXPECT_EQ(UpTo<ast::File>(parents, product), fx.File());
  EXPECT_EQ(UpTo<ast::File>(parents, fx.File()), nullptr);
  EXPECT_EQ(UpTo<ast::File>(analysis::ParentsMap{}, product), nullptr);
}

// Asked in source order and again in reverse, so that answers come both from
// the walk up and from what earlier questions left behind.
TEST(EnclosingFuncDecls, AgreeWithUpTo) {
  Fixture fx("nested");
  const auto& parents = fx.Ctx().Parents;
  // Every node of the file is asked, in each order with a fresh memo; the second pass over the
  // same list can be answered from what the first stored.
  std::vector<const ast::Node*> nodes = Descendants(fx.File(), true);
  ASSERT_GT(nodes.size(), 10u);
  for (bool reversed : {false, true}) {
    EnclosingFuncDecls decls(parents);
    if (reversed) std::reverse(nodes.begin(), nodes.end());
    for (int pass = 0; pass < 2; ++pass) {
      for (const ast::Node* n : nodes) {
        EXPECT_EQ(decls.Of(n), UpTo<ast::FuncDecl>(parents, n)) << NodeToString(n, fx.Fset());
      }
    }
  }
  EnclosingFuncDecls decls(parents);
  // A function declaration is not its own answer, and declarations sit under the file rather than
  // under another declaration.
  EXPECT_EQ(decls.Of(fx.Func()), nullptr);
  EXPECT_EQ(decls.Of(fx.Func()->Body), fx.Func());
  // The loop condition rejects a null node before any lookup.
  EXPECT_EQ(decls.Of(nullptr), nullptr);
}

TEST(NestingLevel, CountsTheEnclosingControlStatements) {
  Fixture fx("nested");
  struct Case {
    const ast::Node* node;
    int want;
    const char* name;
  };
  // The fixture's function body begins with an if statement whose body begins with a for
  // statement; the expected levels count both.
  const auto* ifStmt = ast::As<ast::IfStmt>(fx.Func()->Body->List[0]);
  ASSERT_NE(ifStmt, nullptr);
  const auto* forStmt = ifStmt->Body->List[0];
  const Case cases[] = {
      {fx.Func(), 0, "the function"},
      {ifStmt, 1, "the if itself"},
      {fx.Find<ast::BinaryExpr>("x > 0"), 1, "the if's condition"},
      {forStmt, 2, "a for inside an if"},
      {fx.Find<ast::Ident>("i", 3), 2, "inside the for's body"},
      {fx.Find<ast::UnaryExpr>("-x"), 2, "in a select in a function literal in a switch"},
      {fx.Find<ast::Ident>("t", 1), 1, "in a type switch case"},
      {fx.Find<ast::RangeStmt>("for range 3 {\n}"), 1, "a range statement"},
      {fx.Find<ast::BinaryExpr>("x + 1"), 0, "outside every control statement"},
  };
  // A node that is itself a control statement counts toward its own level, which is why the if
  // counts 1 and the for 2.
  for (const Case& c : cases) EXPECT_EQ(NestingLevel(c.node, fx.Ctx()), c.want) << c.name;
  EXPECT_EQ(NestingLevel(nullptr, fx.Ctx()), 0);
}

TEST(ExprHasCall, AnyCallBelowTheExpression) {
  Fixture fx("nested");
  EXPECT_TRUE(ExprHasCall(fx.Find<ast::BinaryExpr>("x + g()")));
  EXPECT_TRUE(ExprHasCall(fx.Find<ast::FuncLit>("func() int { return g() }")));
  // A conversion is parsed as a call expression, so int(x) counts.
  EXPECT_TRUE(ExprHasCall(fx.Find<ast::CallExpr>("int(x)")));
  EXPECT_FALSE(ExprHasCall(fx.Find<ast::BinaryExpr>("x*2 + 1")));
  EXPECT_FALSE(ExprHasCall(nullptr));
}

// deepChain builds x + x + ... + x with depth operators, nested to the
// left as the parser nests them, the shape of long generated expressions.
const ast::BinaryExpr* deepChain(gomodel::arena::Arena& arena, int depth,
                                 const ast::Ident** leftmost) {
  auto ident = [&] {
    auto* id = ast::NewNode<ast::Ident>(arena);
    id->Name = "x";
    return id;
  };
  ast::Ident* first = ident();
  *leftmost = first;
  ast::Expr* chain = first;
  for (int i = 0; i < depth; ++i) {
    auto* sum = ast::NewNode<ast::BinaryExpr>(arena);
    // The chain built so far becomes the left operand, so depth grows down the left side and the
    // first identifier ends up deepest.
    sum->X = chain;
    sum->Op = gomodel::token::Token::ADD;
    sum->Y = ident();
    chain = sum;
  }
  return ast::As<ast::BinaryExpr>(chain);
}

TEST(TreeSearch, VeryDeepTreesDoNotExhaustTheStack) {
  constexpr int kDepth = 300000;
  gomodel::arena::Arena arena;
  const ast::Ident* leftmost = nullptr;
  const ast::BinaryExpr* root = deepChain(arena, kDepth, &leftmost);
  // The chain holds kDepth sums and kDepth + 1 identifiers, 600001 nodes for a depth of 300000.
  EXPECT_EQ(Descendants(root, false).size(), 2u * kDepth + 1);
  // The root is excluded, leaving kDepth - 1 sums.
  EXPECT_EQ(DescendantsOfType<ast::BinaryExpr>(root, false).size(), size_t{kDepth} - 1);
  EXPECT_EQ(CollectIdents(root).size(), size_t{kDepth} + 1);
  EXPECT_EQ(CollectIdentNamesWithSelExpr(root), std::set<std::string>{"x"});
  EXPECT_FALSE(ExprHasCall(root));
  analysis::RuleContext ctx;
  ctx.Parents = analysis::BuildParentsMap(*root);
  // From the deepest identifier NestingLevel climbs through all 300000 sums and finds no control
  // statement.
  EXPECT_EQ(NestingLevel(leftmost, ctx), 0);
  EXPECT_EQ(UpTo<ast::CallExpr>(ctx.Parents, leftmost), nullptr);
  EnclosingFuncDecls decls(ctx.Parents);
  // This first call walks from the deepest identifier to the root and stores nullptr for every
  // sum, the root included, since no parent is found above the root.
  EXPECT_EQ(decls.Of(leftmost), nullptr);
  // root->Y's parent is the root, already stored, so the answer comes from the memo after one
  // step.
  EXPECT_EQ(decls.Of(root->Y), nullptr);
}

}  // namespace
}  // namespace quarlo::utils
