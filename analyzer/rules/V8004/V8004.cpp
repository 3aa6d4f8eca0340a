#include "analyzer/rules/V8004/V8004.h"

#include <string>
#include <vector>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/warning_builder.h"
#include "analyzer/utils/call_helpers.h"
#include "analyzer/utils/expr_helpers.h"
#include "analyzer/utils/idents.h"
#include "analyzer/utils/modified_between.h"
#include "analyzer/utils/node_positions.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;

constexpr char kMessage[] =
    "The use of 'if A {{...}} else if A {{...}}' pattern was detected. Potential logical error "
    "is present.";
constexpr int kLevel = 1;
constexpr unsigned kCwe = 570;

bool isComparableCall(const ast::CallExpr& call) {
  return utils::IsComparableCallName(utils::GetCallName(&call));
}

// mayChangeBetween reports whether anything from the earlier branch's body
// to the current one's may change what cond reads; bodies missing from a
// broken tree count as a possible change.
bool mayChangeBetween(const ast::Expr& cond, const ast::IfStmt& earlier, const ast::IfStmt& current,
                      const analysis::RuleContext& ctx) {
  if (earlier.Body == nullptr || current.Body == nullptr) return true;
  for (const ast::Ident* id : utils::CollectIdents(&cond)) {
    if (utils::IsModifiedBetween(*id, *earlier.Body, *current.Body, ctx, 0)) return true;
  }
  return false;
}

std::string detailedText(const ast::Expr& later, const ast::Expr& earlier,
                         const analysis::RuleContext& ctx) {
  return std::string(kMessage) +
         " Check lines: " + std::to_string(utils::GetLineNumber(&later, ctx.Fset)) + ", " +
         std::to_string(utils::GetLineNumber(&earlier, ctx.Fset)) + ".";
}

}  // namespace

std::unique_ptr<analysis::Rule> repeatedElseIfConditionRule::NewRule() const {
  return std::make_unique<repeatedElseIfConditionRule>();
}

void repeatedElseIfConditionRule::VisitIfStmt(const ast::IfStmt& node, analysis::RuleContext& ctx) {
  auto found = at_.find(&node);
  size_t head = found != at_.end() ? found->second : startChain(node);
  for (size_t i = head + 1; i < chain_.size(); ++i) {
    const ast::Expr* cond = chain_[i]->Cond;
    if (cond == nullptr || errors.contains(cond)) continue;
    for (size_t j : matchesOf(i, ctx)) {
      if (j < head) continue;
      const ast::Expr* before = chain_[j]->Cond;
      if (mayChangeBetween(*cond, *chain_[j], *chain_[i], ctx)) return;
      ctx.AddWarning(analysis::NewWarningAtNodes(*this, {cond, before}, kMessage, kLevel)
                         .WithVerbose(detailedText(*cond, *before, ctx))
                         .WithCwe(kCwe)
                         .Build());
      errors.insert(cond);
      break;
    }
  }
}

// startChain makes the chain that top begins the current one and returns
// top's place in it.
size_t repeatedElseIfConditionRule::startChain(const ast::IfStmt& top) {
  chain_.clear();
  at_.clear();
  for (const ast::IfStmt* current = &top; current != nullptr;
       current = ast::As<ast::IfStmt>(current->Else)) {
    at_.emplace(current, chain_.size());
    chain_.push_back(current);
  }
  matches_.assign(chain_.size(), {});
  known_.assign(chain_.size(), false);
  return 0;
}

// matchesOf lists, in order, the earlier places of the chain whose condition
// the i-th condition repeats (equal or mirrored). A condition that is a call
// repeats nothing unless the callee is one whose calls may be compared.
const std::vector<size_t>& repeatedElseIfConditionRule::matchesOf(
    size_t i, const analysis::RuleContext& ctx) {
  if (known_[i]) return matches_[i];
  known_[i] = true;
  const ast::Expr* cond = chain_[i]->Cond;
  const auto* call = ast::As<ast::CallExpr>(cond);
  if (cond == nullptr || (call != nullptr && !isComparableCall(*call))) return matches_[i];
  for (size_t j = 0; j < i; ++j) {
    const ast::Expr* before = chain_[j]->Cond;
    if (before != nullptr && utils::CheckExprTransposition(cond, before, ctx)) {
      matches_[i].push_back(j);
    }
  }
  return matches_[i];
}

std::unique_ptr<analysis::Rule> NewV8004Rule() {
  return std::make_unique<repeatedElseIfConditionRule>();
}

}  // namespace quarlo::rules
