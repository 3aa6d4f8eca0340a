/*
 * Walks an AST subtree in preorder to gather its identifiers, their distinct names, and the dotted
 * names of selector expressions. The name helpers are built on the same preorder identifier list,
 * so every result follows source order before any set sorting.
 */
#include "analyzer/utils/idents.h"

namespace quarlo::utils {
namespace {

namespace ast = gomodel::ast;

}  // namespace

std::vector<const ast::Ident*> CollectIdents(const ast::Node* expr) {
  std::vector<const ast::Ident*> idents;
  ast::Preorder(expr, [&](const ast::Node* n) {
    if (const auto* id = ast::As<ast::Ident>(n)) idents.push_back(id);
  });
  return idents;
}

std::set<std::string> CollectIdentNames(const ast::Node* expr) {
  std::set<std::string> names;
  for (const ast::Ident* id : CollectIdents(expr)) names.emplace(id->Name);
  return names;
}

std::set<std::string> CollectIdentNamesWithSelExpr(const ast::Node* expr) {
  std::set<std::string> names;
  ast::Preorder(expr, [&](const ast::Node* n) {
    if (const auto* id = ast::As<ast::Ident>(n)) {
      names.emplace(id->Name);
    } else if (const auto* sel = ast::As<ast::SelectorExpr>(n)) {
      // Nested selectors are each visited, and each one rescans its own subtree through
      // CollectSelExprName.
      names.insert(CollectSelExprName(sel));
    }
  });
  return names;
}

std::string CollectSelExprName(const ast::SelectorExpr* sel) {
  std::string name;
  // first keeps a dot from leading the name; an empty identifier list, as for a null sel, leaves
  // name empty.
  bool first = true;
  for (const ast::Ident* id : CollectIdents(sel)) {
    if (!first) name += '.';
    name += id->Name;
    first = false;
  }
  return name;
}

}  // namespace quarlo::utils
