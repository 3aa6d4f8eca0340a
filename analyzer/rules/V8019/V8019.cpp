/*
 * Warns at each expression of a case list that CheckExprTransposition finds equivalent to an
 * earlier expression of the same list. VisitCaseClause walks the list in order and keeps only
 * expressions with no earlier match as candidates, so each repeat is reported together with the
 * first expression it matches.
 */
#include "analyzer/rules/V8019/V8019.h"

#include <string>
#include <vector>

#include "analyzer/analysis/warning_builder.h"
#include "analyzer/utils/expr_helpers.h"
#include "analyzer/utils/node_text.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;

// A repeated call may still differ from its first occurrence by its side
// effects or results, so it is the least certain finding.
constexpr int kCallLevel = 3;
// Level for any repeat that is not a call.
constexpr int kLevel = 1;

// Scans seen in insertion order, so in case a, b, a, a both later a's are paired with the first a,
// since repeats are never added to seen.
const ast::Expr* firstEquivalent(const ast::Expr* expr, const std::vector<const ast::Expr*>& seen,
                                 const analysis::RuleContext& ctx) {
  for (const ast::Expr* earlier : seen) {
    if (utils::CheckExprTransposition(expr, earlier, ctx)) return earlier;
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<analysis::Rule> duplicateCaseExpressionRule::NewRule() const {
  return std::make_unique<duplicateCaseExpressionRule>();
}

void duplicateCaseExpressionRule::VisitCaseClause(const ast::CaseClause& clause,
                                                  analysis::RuleContext& ctx) {
  std::vector<const ast::Expr*> seen;
  for (const ast::Expr* expr : clause.List) {
    if (expr == nullptr) continue;
    const ast::Expr* earlier = firstEquivalent(expr, seen, ctx);
    if (earlier == nullptr) {
      seen.push_back(expr);
      continue;
    }
    // Only the repeat's own form decides the level: a repeated call is reported at level 3.
    int level = ast::Is<ast::CallExpr>(expr) ? kCallLevel : kLevel;
    std::string verbose = "Two or more equivalent expressions '" +
                          utils::ExprToString(expr, ctx.Fset) +
                          "' are specified inside the case expression list.";
    ctx.AddWarning(analysis::NewWarningAtNodes(
                       *this, {expr, earlier},
                       "Two or more equivalent expressions are specified inside the case "
                       "expression list.",
                       level)
                       .WithVerbose(std::move(verbose))
                       .Build());
  }
}

std::unique_ptr<analysis::Rule> NewV8019Rule() {
  return std::make_unique<duplicateCaseExpressionRule>();
}

}  // namespace quarlo::rules
