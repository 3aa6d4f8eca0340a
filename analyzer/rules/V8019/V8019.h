// V8019: the same expression twice in one case list (case x, y, x:).
#pragma once

#include <memory>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

// duplicateCaseExpressionRule warns at every expression of a case list that
// repeats an earlier one of the same list, mirrored comparisons included
// (a < b and b > a): the repeat can never be the one that matches.
class duplicateCaseExpressionRule final : public analysis::IVisitCaseClauseRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8019"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitCaseClause(const gomodel::ast::CaseClause& clause, analysis::RuleContext& ctx) override;
};

// NewV8019Rule returns a fresh instance of V8019.
std::unique_ptr<analysis::Rule> NewV8019Rule();

}  // namespace quarlo::rules
