/*
 * Walks an expression tree for nodes that may give a new value on each evaluation: channel
 * receives, and calls other than len, cap and type conversions. Both public functions share
 * anyNode, which stops looking once a node matches.
 */
#include "analyzer/utils/fresh_values.h"

#include "analyzer/utils/call_helpers.h"

namespace quarlo::utils {
namespace {

namespace ast = gomodel::ast;
using gomodel::token::Token;

bool isReceive(const ast::Node* n) {
  const auto* unary = ast::As<ast::UnaryExpr>(n);
  return unary != nullptr && unary->Op == Token::ARROW;
}

// isConversion reports whether call converts to a type, T(x) or (T)(x).
bool isConversion(const ast::CallExpr& call, const gomodel::types::Info* info) {
  // Without Info no callee is known to be a type, so every call counts as fresh.
  if (info == nullptr) return false;
  // Unparen lets (T)(x) be recognised in the same way as T(x).
  const ast::Expr* fun = ast::Unparen(call.Fun);
  auto it = info->Types.find(fun);
  return it != info->Types.end() && it->second.IsType();
}

bool isFreshValueCall(const ast::Node* n, const gomodel::types::Info* info) {
  const auto* call = ast::As<ast::CallExpr>(n);
  if (call == nullptr) return false;
  // len(s) and cap(s) only read, and T(x) converts, so neither counts as fresh.
  return !IsComparableCallName(GetCallName(call)) && !isConversion(*call, info);
}

bool anyNode(const ast::Node* root, const auto& pred) {
  bool found = false;
  ast::Inspect(root, [&](const ast::Node* n) {
    if (!found && pred(n)) found = true;
    // Once a match is seen, returning false stops the walk from descending any further.
    return !found;
  });
  return found;
}

}  // namespace

bool ExprHasReceive(const ast::Node* expr) { return anyNode(expr, isReceive); }

bool ExprYieldsFreshValue(const ast::Node* expr, const gomodel::types::Info* info) {
  return anyNode(expr,
                 [info](const ast::Node* n) { return isReceive(n) || isFreshValueCall(n, info); });
}

}  // namespace quarlo::utils
