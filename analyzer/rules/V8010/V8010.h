// V8010: a case expression of an expression switch repeated by a later clause.
#pragma once

#include <memory>
#include <string_view>

#include "analyzer/analysis/rule.h"

namespace quarlo::rules {

// duplicateCaseExpressionsRule warns when a case expression is equivalent to
// one of an earlier clause of the same switch (the same expression, or the
// mirrored comparison), so that the later clause is never chosen for it.
class duplicateCaseExpressionsRule final : public analysis::IVisitSwitchStmtRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8010"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;

  // VisitSwitchStmt compares each case expression with those of the clauses
  // before it.
  void VisitSwitchStmt(const gomodel::ast::SwitchStmt& node, analysis::RuleContext& ctx) override;
};

// NewV8010Rule returns the prototype of V8010 for the registry.
std::unique_ptr<analysis::Rule> NewV8010Rule();

}  // namespace quarlo::rules
