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

// kComparableCallNames are the callees whose repeated calls give the same
// result, so that a condition made of such a call alone may be compared.
constexpr std::string_view kComparableCallNames[] = {"len", "cap"};

// CondInfo is an earlier condition of the chain under inspection.
struct CondInfo {
  const ast::Expr* Cond = nullptr;
  gomodel::token::Pos Pos = gomodel::token::NoPos;
  const ast::IfStmt* IfStmt = nullptr;
};

bool isComparableCall(const ast::CallExpr& call) {
  std::string_view name = utils::GetCallName(&call);
  for (std::string_view allowed : kComparableCallNames) {
    if (name == allowed) return true;
  }
  return false;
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
  std::vector<CondInfo> earlier;
  for (const ast::IfStmt* current = &node; current != nullptr;
       current = ast::As<ast::IfStmt>(current->Else)) {
    const ast::Expr* cond = current->Cond;
    for (const CondInfo& before : earlier) {
      if (cond == nullptr || errors.contains(cond)) break;
      if (!utils::CheckExprTransposition(cond, before.Cond, ctx)) continue;
      const auto* call = ast::As<ast::CallExpr>(cond);
      if (call != nullptr && !isComparableCall(*call)) continue;
      if (mayChangeBetween(*cond, *before.IfStmt, *current, ctx)) return;
      ctx.AddWarning(analysis::NewWarningAtNodes(*this, {cond, before.Cond}, kMessage, kLevel)
                         .WithVerbose(detailedText(*cond, *before.Cond, ctx))
                         .WithCwe(kCwe)
                         .Build());
      errors.insert(cond);
      break;
    }
    earlier.push_back({cond, cond != nullptr ? cond->Pos() : gomodel::token::NoPos, current});
  }
}

std::unique_ptr<analysis::Rule> NewV8004Rule() {
  return std::make_unique<repeatedElseIfConditionRule>();
}

}  // namespace quarlo::rules
