// Mirrored comparisons, nil, constant values and integer spellings in the
// fixture.
#include "analyzer/utils/expr_helpers.h"

#include <gtest/gtest.h>

#include "analyzer/utils/helpers_fixture_test.h"

namespace quarlo::utils {
namespace {

namespace ast = gomodel::ast;
using testing::Fixture;

// Both expressions are found by canonical text in the transposed fixture; each row tests one
// direction, so mirrored pairs appear in both orders.
TEST(CheckExprTransposition, EqualOrMirroredComparisons) {
  Fixture fx("transposed");
  struct Case {
    const char* first;
    const char* second;
    bool want;
  };
  // The false rows show what does not count: the same operator with swapped operands, the wrong
  // mirror, non-comparison operators, a moved +1, and == against !=.
  const Case cases[] = {
      {"a < b", "b > a", true},      {"b > a", "a < b", true},    {"a <= b", "b >= a", true},
      {"b >= a", "a <= b", true},    {"a == b", "b == a", true},  {"a != b", "b != a", true},
      {"a < b+1", "b+1 > a", true},  {"a < b", "b < a", false},   {"a < b", "b >= a", false},
      {"a < b", "a > b", false},     {"a + b", "b + a", false},   {"p && q", "q && p", false},
      {"a < b+1", "b > a+1", false}, {"a == b", "a != b", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        CheckExprTransposition(fx.Find<ast::Expr>(c.first), fx.Find<ast::Expr>(c.second), fx.Ctx()),
        c.want)
        << c.first << " against " << c.second;
  }
}

TEST(CheckExprTransposition, EqualExpressionsOfAnyKind) {
  Fixture fx("transposed");
  // Two separate occurrences of a - b, picked by index, go through the plain NodesEqual path.
  const auto* a1 = fx.Find<ast::BinaryExpr>("a - b", 0);
  const auto* a2 = fx.Find<ast::BinaryExpr>("a - b", 1);
  EXPECT_TRUE(CheckExprTransposition(a1, a2, fx.Ctx()));
  // The right-hand sides of body statements 18 and 19 are compared, so reordering that fixture
  // body shifts these indexes.
  const auto* x1 = fx.Func()->Body->List[18];
  const auto* x2 = fx.Func()->Body->List[19];
  EXPECT_TRUE(CheckExprTransposition(ast::As<ast::AssignStmt>(x1)->Rhs.front(),
                                     ast::As<ast::AssignStmt>(x2)->Rhs.front(), fx.Ctx()));
  EXPECT_FALSE(CheckExprTransposition(a1, ast::As<ast::AssignStmt>(x1)->Rhs.front(), fx.Ctx()));
  // A nullptr second expression neither equals a - b nor is a binary expression.
  EXPECT_FALSE(CheckExprTransposition(a1, nullptr, fx.Ctx()));
  // A default-constructed RuleContext passes no TypesInfo on to NodesEqual.
  analysis::RuleContext untyped;
  EXPECT_FALSE(
      CheckExprTransposition(fx.Find<ast::Expr>("a < b"), fx.Find<ast::Expr>("b > a"), untyped))
      << "without type information no identifier matches";
}

TEST(IsNil, IdentifiersWhoseObjectIsNamedNil) {
  Fixture fx("nils");
  // Within ptr == nil only the right operand is nil; the binary expression itself is not an
  // identifier.
  const auto* cmp = fx.Find<ast::BinaryExpr>("ptr == nil");
  EXPECT_TRUE(IsNil(cmp->Y, fx.Info()));
  EXPECT_FALSE(IsNil(cmp->X, fx.Info()));
  EXPECT_FALSE(IsNil(cmp, fx.Info()));
  EXPECT_TRUE(IsNil(fx.Find<ast::Ident>("nil", 2), fx.Info())) << "a variable named nil";
  EXPECT_FALSE(IsNil(cmp->Y, nullptr));
  EXPECT_FALSE(IsNil(nullptr, fx.Info()));
}

TEST(GetConstValue, OnlyWhatTheCheckerRecorded) {
  Fixture fx("constants");
  // k + 1 has a folded value recorded, while x + 1 and the second x get none.
  const auto* value = GetConstValue(fx.Find<ast::BinaryExpr>("k + 1"), fx.Info());
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->ExactString(), "11");
  EXPECT_EQ(GetConstValue(fx.Find<ast::BinaryExpr>("x + 1"), fx.Info()), nullptr);
  EXPECT_EQ(GetConstValue(fx.Find<ast::Ident>("x", 1), fx.Info()), nullptr);
  EXPECT_EQ(GetConstValue(fx.Find<ast::BinaryExpr>("k + 1"), nullptr), nullptr);
  EXPECT_EQ(GetConstValue(nullptr, fx.Info()), nullptr);
}

TEST(IsIntegerLiteral, SpelledExactlyAsTheDecimalValue) {
  Fixture fx("constants");
  // The reference value comes from the literal 10 itself, so only the spelling varies; 10.0 fails
  // because its token is not INT.
  const auto* ten = GetConstValue(fx.Find<ast::BasicLit>("10"), fx.Info());
  ASSERT_NE(ten, nullptr);
  struct Case {
    const char* literal;
    bool want;
  };
  const Case cases[] = {
      {"10", true}, {"0xA", false}, {"1_0", false}, {"10.0", false}, {"11", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsIntegerLiteral(fx.Ctx(), fx.Find<ast::BasicLit>(c.literal), ten), c.want)
        << c.literal;
  }
  EXPECT_FALSE(IsIntegerLiteral(fx.Ctx(), fx.Find<ast::Ident>("k"), ten)) << "not a literal";
  // Without a value there is nothing to compare the spelling against.
  EXPECT_FALSE(IsIntegerLiteral(fx.Ctx(), fx.Find<ast::BasicLit>("10"), nullptr));
}

}  // namespace
}  // namespace quarlo::utils
