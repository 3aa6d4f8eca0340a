// Finding nodes below and above a node: descendants, the nearest ancestor
// of a kind, the nesting of control statements, calls inside an expression.
#pragma once

#include <unordered_map>
#include <vector>

#include "analyzer/analysis/context.h"
#include "gomodel/ast/ast.h"

namespace quarlo::utils {

// Descendants returns root followed by every node below it, depth-first in
// source order. root is listed exactly once whatever includeSelf says:
// callers scanning an expression rely on the expression itself being met.
std::vector<const gomodel::ast::Node*> Descendants(const gomodel::ast::Node* root,
                                                   bool includeSelf);

// DescendantsOfType returns every node of kind T below root, depth-first in
// source order, and root itself first when includeSelf is set and root is a T.
template <typename T>
std::vector<const T*> DescendantsOfType(const gomodel::ast::Node* root, bool includeSelf) {
  std::vector<const T*> found;
  gomodel::ast::Preorder(root, [&](const gomodel::ast::Node* n) {
    if (n == root && !includeSelf) return;
    if (const T* t = gomodel::ast::As<T>(n)) found.push_back(t);
  });
  return found;
}

// UpTo returns the nearest proper ancestor of start of kind T in parents,
// or nullptr when the top is reached first. start itself is never the
// answer, even when it is a T.
template <typename T>
const T* UpTo(const analysis::ParentsMap& parents, const gomodel::ast::Node* start) {
  // A parent map has no cycles; the bound only keeps a corrupt one from
  // hanging the caller.
  const gomodel::ast::Node* n = start;
  for (size_t steps = 0; n != nullptr && steps <= parents.size(); ++steps) {
    auto it = parents.find(n);
    if (it == parents.end()) return nullptr;
    n = it->second;
    if (const T* t = gomodel::ast::As<T>(n)) return t;
  }
  return nullptr;
}

// EnclosingFuncDecls answers UpTo<FuncDecl> for many nodes of one file. It
// remembers the answer for every node it passes on the way up, so that the
// calls of one long expression chain cost the chain's depth once instead of
// once per call.
class EnclosingFuncDecls {
 public:
  explicit EnclosingFuncDecls(const analysis::ParentsMap& parents) : parents_(parents) {}

  // Of returns UpTo<FuncDecl>(parents, n).
  const gomodel::ast::FuncDecl* Of(const gomodel::ast::Node* n);

 private:
  const analysis::ParentsMap& parents_;
  std::unordered_map<const gomodel::ast::Node*, const gomodel::ast::FuncDecl*> known_;
};

// NestingLevel counts the if, for, range, switch, type switch and select
// statements from n itself up to the top of ctx's parent map. Blocks, case
// clauses and function boundaries neither count nor stop the count.
int NestingLevel(const gomodel::ast::Node* n, const analysis::RuleContext& ctx);

// ExprHasCall reports whether a call (or conversion) occurs anywhere under
// expr, inside function literals too.
bool ExprHasCall(const gomodel::ast::Node* expr);

}  // namespace quarlo::utils
