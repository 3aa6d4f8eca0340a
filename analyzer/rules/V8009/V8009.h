// V8009: case clauses of one expression switch that do exactly the same thing.
#pragma once

#include <memory>
#include <string_view>

#include "analyzer/analysis/rule.h"

namespace quarlo::rules {

// duplicateCaseBodiesRule warns when one clause of an expression switch has
// its body repeated, statement for statement, by up to three later clauses,
// while the switch still has other non-default clauses that differ.
class duplicateCaseBodiesRule final : public analysis::IVisitSwitchStmtRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8009"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;

  // VisitSwitchStmt looks for the one clause that other clauses repeat.
  void VisitSwitchStmt(const gomodel::ast::SwitchStmt& node, analysis::RuleContext& ctx) override;
};

// NewV8009Rule returns the prototype of V8009 for the registry.
std::unique_ptr<analysis::Rule> NewV8009Rule();

}  // namespace quarlo::rules
