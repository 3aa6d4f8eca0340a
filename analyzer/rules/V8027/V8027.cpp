#include "analyzer/rules/V8027/V8027.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/analysis/warning_builder.h"
#include "analyzer/utils/node_text.h"
#include "analyzer/utils/nodes_equal.h"
#include "gomodel/token/token.h"
#include "gomodel/types/composite.h"
#include "gomodel/types/info.h"
#include "gomodel/types/object.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
namespace types = gomodel::types;
using gomodel::token::Token;

constexpr int kLevel = 1;
constexpr unsigned kCwe = 670;
constexpr size_t kMinLeaves = 3;
constexpr const char* kMessage = "Suspicious sub-expression in a sequence of similar comparisons.";

// leafComparisons returns, in source order, the binary expressions under b
// that end the chain: a binary expression both of whose operands are binary
// expressions is gone through, any other is a leaf. Parentheses end the
// chain too. The walk keeps its own stack, as chains in generated code run
// to thousands of terms.
std::vector<const ast::BinaryExpr*> leafComparisons(const ast::BinaryExpr& b) {
  std::vector<const ast::BinaryExpr*> leaves;
  std::vector<const ast::BinaryExpr*> pending = {&b};
  while (!pending.empty()) {
    const ast::BinaryExpr* e = pending.back();
    pending.pop_back();
    const auto* x = ast::As<ast::BinaryExpr>(e->X);
    const auto* y = ast::As<ast::BinaryExpr>(e->Y);
    if (x == nullptr || y == nullptr) {
      leaves.push_back(e);
      continue;
    }
    pending.push_back(y);  // the left operand is taken first
    pending.push_back(x);
  }
  return leaves;
}

// fieldComparison is a leaf l.m op r.n taken apart.
struct fieldComparison {
  const ast::BinaryExpr* node = nullptr;
  const ast::SelectorExpr* left = nullptr;
  const ast::SelectorExpr* right = nullptr;
};

// sameOwners reports whether c compares the owners of first, in the same
// order or crosswise.
bool sameOwners(const fieldComparison& c, const fieldComparison& first, const types::Info* info) {
  const ast::Expr* l = c.left->X;
  const ast::Expr* r = c.right->X;
  const ast::Expr* fl = first.left->X;
  const ast::Expr* fr = first.right->X;
  return (utils::NodesEqual(l, fl, info) && utils::NodesEqual(r, fr, info)) ||
         (utils::NodesEqual(l, fr, info) && utils::NodesEqual(r, fl, info));
}

// consistentChain takes the leaves apart when every one compares two
// selectors with the first leaf's operator and owners; empty otherwise.
std::vector<fieldComparison> consistentChain(const std::vector<const ast::BinaryExpr*>& leaves,
                                             const types::Info* info) {
  std::vector<fieldComparison> chain;
  for (const ast::BinaryExpr* leaf : leaves) {
    fieldComparison c{leaf, ast::As<ast::SelectorExpr>(leaf->X),
                      ast::As<ast::SelectorExpr>(leaf->Y)};
    if (!gomodel::token::IsComparison(leaf->Op) || c.left == nullptr || c.right == nullptr ||
        c.left->Sel == nullptr || c.right->Sel == nullptr) {
      return {};
    }
    if (!chain.empty() &&
        (leaf->Op != chain.front().node->Op || !sameOwners(c, chain.front(), info))) {
      return {};
    }
    chain.push_back(c);
  }
  return chain;
}

std::string lowered(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return out;
}

// relatedNames reports whether one name, lower-cased, holds the other:
// x and x, id and userID.
bool relatedNames(std::string_view a, std::string_view b) {
  if (a == b) return true;
  std::string la = lowered(a);
  std::string lb = lowered(b);
  return la.find(lb) != std::string::npos || lb.find(la) != std::string::npos;
}

// structBehind is the struct type that e's type is or points to, through
// pointers and defined types; nullptr for any other type.
const types::Struct* structBehind(const ast::Expr* e, const types::Info* info) {
  const types::Type* t = info->TypeOf(e);
  // Each step goes from a pointer to its element, so a pointer type that
  // contains itself (type p *p) would never end: bound the steps.
  for (int steps = 0; t != nullptr && steps < 64; ++steps) {
    t = t->Underlying();
    if (const auto* s = types::As<types::Struct>(t)) return s;
    const auto* p = types::As<types::Pointer>(t);
    if (p == nullptr) return nullptr;
    t = p->Elem();
  }
  return nullptr;
}

// hasFieldOfType reports whether owner's struct has a field called name
// whose type is the very type t.
bool hasFieldOfType(const ast::Expr* owner, std::string_view name, const types::Type* t,
                    const types::Info* info) {
  const types::Struct* s = structBehind(owner, info);
  if (s == nullptr || t == nullptr) return false;
  for (const types::Var* f : s->Fields()) {
    if (f->Name() == name && f->Type() == t) return true;
  }
  return false;
}

// isAnomaly reports whether l.m op r.n compares fields that do not match
// while a matching field of the same type exists on either side.
bool isAnomaly(const fieldComparison& c, const types::Info* info) {
  if (utils::NodesEqual(c.left->X, c.right->X, info)) return false;
  std::string_view m = c.left->Sel->Name;
  std::string_view n = c.right->Sel->Name;
  if (relatedNames(m, n)) return false;
  return hasFieldOfType(c.left->X, n, info->TypeOf(c.right), info) ||
         hasFieldOfType(c.right->X, m, info->TypeOf(c.left), info);
}

}  // namespace

std::unique_ptr<analysis::Rule> mismatchedFieldRule::NewRule() const {
  return std::make_unique<mismatchedFieldRule>();
}

void mismatchedFieldRule::VisitBinaryExpr(const ast::BinaryExpr& node, analysis::RuleContext& ctx) {
  if (ctx.TypesInfo == nullptr) return;
  std::vector<const ast::BinaryExpr*> leaves = leafComparisons(node);
  if (leaves.size() < kMinLeaves) return;
  std::vector<fieldComparison> chain = consistentChain(leaves, ctx.TypesInfo);
  const ast::BinaryExpr* anomaly = nullptr;
  for (const fieldComparison& c : chain) {
    if (!isAnomaly(c, ctx.TypesInfo)) continue;
    if (anomaly != nullptr) return;  // more than one: not a single slip
    anomaly = c.node;
  }
  if (anomaly == nullptr || !alreadySeen.insert(anomaly).second) return;
  std::string verbose = "Suspicious sub-expression '" + utils::ExprToString(anomaly, ctx.Fset) +
                        "' in a sequence of similar comparisons.";
  ctx.AddWarning(analysis::NewWarningAtNode(*this, *anomaly, kMessage, kLevel)
                     .WithVerbose(std::move(verbose))
                     .WithCwe(kCwe)
                     .Build());
}

std::unique_ptr<analysis::Rule> NewV8027Rule() { return std::make_unique<mismatchedFieldRule>(); }

}  // namespace quarlo::rules
