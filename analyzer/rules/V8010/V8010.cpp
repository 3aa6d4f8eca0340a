#include "analyzer/rules/V8010/V8010.h"

#include <string>
#include <vector>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/warning_builder.h"
#include "analyzer/utils/expr_helpers.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;

constexpr std::string_view kMessage = "Two or more case branches have equivalent expressions.";

// caseExpr is a case expression met earlier in the switch, with its clause.
struct caseExpr {
  const ast::Expr* expr = nullptr;
  const ast::CaseClause* clause = nullptr;
};

// earlierEquivalent returns the first expression of seen, from a clause
// other than clause, that expr repeats; nullptr when there is none. Repeats
// within one clause are another rule's concern.
const ast::Expr* earlierEquivalent(const std::vector<caseExpr>& seen, const ast::Expr* expr,
                                   const ast::CaseClause& clause,
                                   const analysis::RuleContext& ctx) {
  for (const caseExpr& earlier : seen) {
    if (earlier.clause == &clause) continue;
    if (utils::CheckExprTransposition(expr, earlier.expr, ctx)) return earlier.expr;
  }
  return nullptr;
}

// A call may yield another value each time it runs, so its repetition need
// not be a mistake.
int levelOf(const ast::Expr& expr) { return ast::Is<ast::CallExpr>(&expr) ? 3 : 1; }

}  // namespace

std::unique_ptr<analysis::Rule> duplicateCaseExpressionsRule::NewRule() const {
  return std::make_unique<duplicateCaseExpressionsRule>();
}

void duplicateCaseExpressionsRule::VisitSwitchStmt(const ast::SwitchStmt& node,
                                                   analysis::RuleContext& ctx) {
  if (node.Body == nullptr) return;
  std::vector<caseExpr> seen;
  for (const ast::Stmt* stmt : node.Body->List) {
    const auto* clause = ast::As<ast::CaseClause>(stmt);
    if (clause == nullptr) continue;
    for (const ast::Expr* expr : clause->List) {
      if (expr == nullptr) continue;
      if (const ast::Expr* earlier = earlierEquivalent(seen, expr, *clause, ctx)) {
        ctx.AddWarning(analysis::NewWarningAtNodes(*this, {expr, earlier}, std::string(kMessage),
                                                   levelOf(*expr))
                           .Build());
      }
      seen.push_back({expr, clause});
    }
  }
}

std::unique_ptr<analysis::Rule> NewV8010Rule() {
  return std::make_unique<duplicateCaseExpressionsRule>();
}

}  // namespace quarlo::rules
