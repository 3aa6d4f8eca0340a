#include "analyzer/rules/V8004/V8004.h"

#include <string>
#include <vector>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/warning_builder.h"
#include "analyzer/utils/call_helpers.h"
#include "analyzer/utils/expr_helpers.h"
#include "analyzer/utils/fresh_values.h"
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
// to the current one's may change what cond reads, or whether cond reads a
// new value each time, as a receive does; bodies missing from a broken tree
// count as a possible change.
bool mayChangeBetween(const ast::Expr& cond, const ast::IfStmt& earlier, const ast::IfStmt& current,
                      const analysis::RuleContext& ctx) {
  if (earlier.Body == nullptr || current.Body == nullptr) return true;
  if (utils::ExprHasReceive(&cond)) return true;  // each test receives another value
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
  place head = placeOf(node);
  chain& c = *head.of;
  for (size_t i = head.at + 1; i < c.ifs.size(); ++i) {
    const ast::Expr* cond = c.ifs[i]->Cond;
    if (cond == nullptr || errors.contains(cond)) continue;
    for (size_t j : matchesOf(c, i, ctx)) {
      if (j < head.at) continue;
      const ast::Expr* before = c.ifs[j]->Cond;
      if (mayChangeBetween(*cond, *c.ifs[j], *c.ifs[i], ctx)) return;
      ctx.AddWarning(analysis::NewWarningAtNodes(*this, {cond, before}, kMessage, kLevel)
                         .WithVerbose(detailedText(*cond, *before, ctx))
                         .WithCwe(kCwe)
                         .Build());
      errors.insert(cond);
      break;
    }
  }
}

// placeOf finds node in the chains seen so far; an if that is in none
// begins a new chain.
repeatedElseIfConditionRule::place repeatedElseIfConditionRule::placeOf(const ast::IfStmt& node) {
  if (auto found = at_.find(&node); found != at_.end()) return found->second;
  chains_.push_back(std::make_unique<chain>());
  chain& c = *chains_.back();
  for (const ast::IfStmt* current = &node; current != nullptr;
       current = ast::As<ast::IfStmt>(current->Else)) {
    at_.emplace(current, place{&c, c.ifs.size()});
    c.ifs.push_back(current);
  }
  c.matches.assign(c.ifs.size(), {});
  c.known.assign(c.ifs.size(), false);
  return {&c, 0};
}

// matchesOf lists, in order, the earlier places of c whose condition the
// i-th condition repeats (equal or mirrored). A condition that is a call
// repeats nothing unless the callee is one whose calls may be compared.
const std::vector<size_t>& repeatedElseIfConditionRule::matchesOf(
    chain& c, size_t i, const analysis::RuleContext& ctx) {
  if (c.known[i]) return c.matches[i];
  c.known[i] = true;
  const ast::Expr* cond = c.ifs[i]->Cond;
  const auto* call = ast::As<ast::CallExpr>(cond);
  if (cond == nullptr || (call != nullptr && !isComparableCall(*call))) return c.matches[i];
  for (size_t j = 0; j < i; ++j) {
    const ast::Expr* before = c.ifs[j]->Cond;
    if (before != nullptr && utils::CheckExprTransposition(cond, before, ctx)) {
      c.matches[i].push_back(j);
    }
  }
  return c.matches[i];
}

std::unique_ptr<analysis::Rule> NewV8004Rule() {
  return std::make_unique<repeatedElseIfConditionRule>();
}

}  // namespace quarlo::rules
