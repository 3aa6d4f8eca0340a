// Printing nodes of the fixture as canonical Go source.
#include "analyzer/utils/node_text.h"

#include <gtest/gtest.h>

#include "analyzer/utils/helpers_fixture_test.h"

namespace quarlo::utils {
namespace {

namespace ast = gomodel::ast;
using testing::Fixture;

// nthAssignedValue is the right-hand side of the n-th statement of fn.
const ast::Expr* nthAssignedValue(const ast::FuncDecl* fn, size_t n) {
  // A statement that is not an assignment throws. A fixture change that shifts statements then
  // fails loudly instead of comparing the wrong expression.
  const auto* assign = ast::As<ast::AssignStmt>(fn->Body->List[n]);
  if (assign == nullptr) throw std::runtime_error("statement is not an assignment");
  return assign->Rhs.front();
}

TEST(NodeToString, PrintsTheCanonicalLayout) {
  Fixture fx("printing");
  struct Case {
    size_t stmt;
    const char* want;
  };
  // The indices follow the statements of the fixture function's body. The expected texts carry the
  // printer's spacing: a*b + c drops the spaces around the tighter operator, and - -x keeps the
  // two minuses apart.
  const Case cases[] = {
      {0, "a*b + c"}, {1, "f(x, y)"}, {2, "- -x"}, {3, "(a + b) * c"}, {4, "[]int{\n\t1,\n\t2,\n}"},
  };
  for (const Case& c : cases) {
    const ast::Expr* expr = nthAssignedValue(fx.Func(), c.stmt);
    EXPECT_EQ(NodeToString(expr, fx.Fset()), c.want) << "statement " << c.stmt;
    // ExprToString must agree with NodeToString on each expression, since it only forwards to it.
    EXPECT_EQ(ExprToString(expr, fx.Fset()), c.want) << "statement " << c.stmt;
  }
  // Statement 5 is printed whole, without nthAssignedValue, to show that NodeToString takes any
  // node and not only expressions.
  EXPECT_EQ(NodeToString(fx.Func()->Body->List[5], fx.Fset()), "x = 1");
}

TEST(NodeToString, AbsentNodeOrPositionsGiveTheEmptyText) {
  Fixture fx("printing");
  EXPECT_EQ(NodeToString(nullptr, fx.Fset()), "");
  EXPECT_EQ(ExprToString(nullptr, fx.Fset()), "");
  // An absent file set gives the empty text even for a present node.
  EXPECT_EQ(NodeToString(fx.Func(), nullptr), "");
}

}  // namespace
}  // namespace quarlo::utils
