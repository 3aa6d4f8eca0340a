/*
 * Implements the tree walks: a pre-order collection of nodes, an upward search for the enclosing
 * function that remembers its answers, a count of enclosing control statements, and a search for
 * calls that stops work once one is seen.
 */
#include "analyzer/utils/tree_search.h"

namespace quarlo::utils {
namespace {

namespace ast = gomodel::ast;

// These six statement kinds are the only ones NestingLevel counts; every other node, blocks and
// function literals included, is passed over.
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

const ast::FuncDecl* EnclosingFuncDecls::Of(const ast::Node* n) {
  // passed are the proper ancestors of n below the answer; they share it.
  std::vector<const ast::Node*> passed;
  const ast::FuncDecl* found = nullptr;
  for (size_t steps = 0; n != nullptr && steps <= parents_.size(); ++steps) {
    auto parent = parents_.find(n);
    if (parent == parents_.end()) break;
    n = parent->second;
    // known_ never holds a FuncDecl as a key, because a FuncDecl ends the walk before it could be
    // pushed, so a hit is already the answer for n.
    if (auto k = known_.find(n); k != known_.end()) {
      found = k->second;
      break;
    }
    if ((found = ast::As<ast::FuncDecl>(n)) != nullptr) break;
    passed.push_back(n);
  }
  // Each passed node lies below found, so found is its nearest FuncDecl too; nullptr is stored
  // when the walk reached the top.
  for (const ast::Node* p : passed) known_.emplace(p, found);
  return found;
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
    // Once found is set, every later callback returns false at once, so the remaining nodes cost
    // only this check.
    if (found) return false;
    if (ast::Is<ast::CallExpr>(n)) found = true;
    return !found;
  });
  return found;
}

}  // namespace quarlo::utils
