#include "analyzer/analysis/jump_facts.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

#include "gomodel/token/token.h"

namespace quarlo::analysis {
namespace {

namespace ast = gomodel::ast;
using gomodel::token::Pos;
using gomodel::token::Token;

// anyWithin reports whether a position of sorted lies in [from, to).
bool anyWithin(const std::vector<Pos>& sorted, Pos from, Pos to) {
  auto it = std::lower_bound(sorted.begin(), sorted.end(), from);
  return it != sorted.end() && *it < to;
}

// functionOf returns the function declaration or literal whose body holds
// node, the scope of the labels that node defines or names.
const ast::Node* functionOf(const ast::Node& node, const ParentsMap& parents) {
  for (auto it = parents.find(&node); it != parents.end(); it = parents.find(it->second)) {
    if (ast::Is<ast::FuncLit>(it->second) || ast::Is<ast::FuncDecl>(it->second)) return it->second;
  }
  return nullptr;
}

int bitNumber(Jumps j) {
  int n = 0;
  while ((j >>= 1) != 0) ++n;
  return n;
}

}  // namespace

Jumps JumpOf(const ast::Node* node) {
  if (ast::Is<ast::ReturnStmt>(node)) return kJumpReturn;
  const auto* branch = ast::As<ast::BranchStmt>(node);
  if (branch == nullptr) return 0;
  switch (branch->Tok) {
    case Token::BREAK:
      return kJumpBreak;
    case Token::CONTINUE:
      return kJumpContinue;
    case Token::GOTO:
      return kJumpGoto;
    default:
      return 0;
  }
}

JumpFacts JumpFacts::Compute(RuleContext& ctx) {
  JumpFacts facts;
  // Labels are known by name within their function; a goto may come before
  // the label it names, so the gotos are matched once all labels are known.
  using labelKey = std::pair<const ast::Node*, std::string_view>;
  std::map<labelKey, Pos> labels;
  std::vector<std::pair<Pos, labelKey>> gotos;
  // Preorder meets nodes in source order, so every list comes out sorted.
  ast::Preorder(TreeRoot(ctx.Parents), [&](const ast::Node* n) {
    if (ast::Is<ast::IfStmt>(n)) facts.ifs_.push_back(n->Pos());
    if (Jumps j = JumpOf(n); j != 0) facts.jumps_[bitNumber(j)].push_back(n->Pos());
    if (const auto* labelled = ast::As<ast::LabeledStmt>(n); labelled && labelled->Label) {
      labels.emplace(labelKey{functionOf(*n, ctx.Parents), labelled->Label->Name}, n->Pos());
    }
    const auto* branch = ast::As<ast::BranchStmt>(n);
    if (branch != nullptr && branch->Tok == Token::GOTO && branch->Label != nullptr) {
      gotos.push_back({n->Pos(), {functionOf(*n, ctx.Parents), branch->Label->Name}});
    }
  });
  for (const auto& [from, key] : gotos) {
    if (auto it = labels.find(key); it != labels.end()) facts.gotos_.push_back({from, it->second});
  }
  return facts;
}

Jumps JumpFacts::JumpsWithin(const ast::Node& node) const {
  Jumps found = 0;
  for (int bit = 0; bit < static_cast<int>(jumps_.size()); ++bit) {
    if (anyWithin(jumps_[bit], node.Pos(), node.End())) found |= Jumps{1} << bit;
  }
  return found;
}

bool JumpFacts::HasIfWithin(const ast::Node& node) const {
  return anyWithin(ifs_, node.Pos(), node.End());
}

bool JumpFacts::HasGotoToLabelWithin(const ast::Node& node) const {
  Pos from = node.Pos();
  Pos to = node.End();
  auto it = std::lower_bound(gotos_.begin(), gotos_.end(), from,
                             [](const gotoTarget& g, Pos p) { return g.from < p; });
  for (; it != gotos_.end() && it->from < to; ++it) {
    if (from <= it->to && it->to < to) return true;
  }
  return false;
}

}  // namespace quarlo::analysis
