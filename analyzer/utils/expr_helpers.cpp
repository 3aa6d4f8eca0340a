/*
 * Answers questions about single expressions from their syntax and the checker's Info: whether an
 * identifier denotes nil, whether two expressions match directly or as mirrored comparisons, which
 * constant value was recorded, and whether an integer literal is spelled as that value's exact
 * text. Comparing subtrees is left to NodesEqual, given the context's TypesInfo.
 */
#include "analyzer/utils/expr_helpers.h"

#include "analyzer/utils/nodes_equal.h"

namespace quarlo::utils {
namespace {

namespace ast = gomodel::ast;
namespace constant = gomodel::types::constant;
using gomodel::token::Token;

// Maps each comparison to the one that reads the same with its operands swapped; == and != mirror
// themselves, and any other operator gives false.
bool isMirroredComparison(Token first, Token second) {
  switch (first) {
    case Token::LSS:
      return second == Token::GTR;
    case Token::GTR:
      return second == Token::LSS;
    case Token::LEQ:
      return second == Token::GEQ;
    case Token::GEQ:
      return second == Token::LEQ;
    case Token::EQL:
      return second == Token::EQL;
    case Token::NEQ:
      return second == Token::NEQ;
    default:
      return false;
  }
}

}  // namespace

bool IsNil(const ast::Node* node, const gomodel::types::Info* info) {
  const auto* id = ast::As<ast::Ident>(node);
  if (id == nullptr || info == nullptr) return false;
  const gomodel::types::Object* obj = info->ObjectOf(id);
  // Only the name is checked, so a user variable named nil also counts.
  return obj != nullptr && obj->Name() == "nil";
}

bool CheckExprTransposition(const ast::Expr* firstExpr, const ast::Expr* secondExpr,
                            const analysis::RuleContext& ctx) {
  if (NodesEqual(firstExpr, secondExpr, ctx.TypesInfo)) return true;
  const auto* first = ast::As<ast::BinaryExpr>(firstExpr);
  const auto* second = ast::As<ast::BinaryExpr>(secondExpr);
  if (first == nullptr || second == nullptr) return false;
  // The operands are matched crosswise: a < b+1 matches b+1 > a but not b > a+1.
  return isMirroredComparison(first->Op, second->Op) &&
         NodesEqual(first->X, second->Y, ctx.TypesInfo) &&
         NodesEqual(first->Y, second->X, ctx.TypesInfo);
}

const constant::Value* GetConstValue(const ast::Expr* expr, const gomodel::types::Info* info) {
  if (expr == nullptr || info == nullptr) return nullptr;
  auto it = info->Types.find(expr);
  return it == info->Types.end() ? nullptr : it->second.Value();
}

bool IsIntegerLiteral(const analysis::RuleContext& /*ctx*/, const ast::Expr* expr,
                      const constant::Value* value) {
  const auto* lit = ast::As<ast::BasicLit>(expr);
  if (lit == nullptr || lit->Kind != Token::INT || value == nullptr) return false;
  // Values of any other constant kind are rejected before the spelling is compared.
  if (value->kind() != constant::Kind::Int && value->kind() != constant::Kind::Float) return false;
  // A textual compare against the exact value: 0xA and 1_0 are both worth 10 but are spelled
  // differently.
  return lit->Value == value->ExactString();
}

}  // namespace quarlo::utils
