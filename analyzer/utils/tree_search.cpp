#include "analyzer/utils/tree_search.h"

namespace quarlo::utils {
namespace {

namespace ast = gomodel::ast;

bool isControlStmt(const ast::Node& n) {
  switch (n.kind()) {
    case ast::NodeKind::IfStmt:
    case ast::NodeKind::ForStmt:
    case ast::NodeKind::RangeStmt:
    case ast::NodeKind::SwitchStmt:
    case ast::NodeKind::TypeSwitchStmt:
    case ast::NodeKind::SelectStmt:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::vector<const ast::Node*> Descendants(const ast::Node* root, bool /*includeSelf*/) {
  std::vector<const ast::Node*> nodes;
  ast::Preorder(root, [&](const ast::Node* n) { nodes.push_back(n); });
  return nodes;
}

int NestingLevel(const ast::Node* n, const analysis::RuleContext& ctx) {
  int level = 0;
  for (size_t steps = 0; n != nullptr && steps <= ctx.Parents.size(); ++steps) {
    if (isControlStmt(*n)) ++level;
    n = ctx.Parent(*n);
  }
  return level;
}

bool ExprHasCall(const ast::Node* expr) {
  bool found = false;
  ast::Inspect(expr, [&](const ast::Node* n) {
    if (found) return false;
    if (ast::Is<ast::CallExpr>(n)) found = true;
    return !found;
  });
  return found;
}

}  // namespace quarlo::utils
