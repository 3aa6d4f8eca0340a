// V8025: a case of a type switch that no value can reach, because an
// earlier case names an interface that the later case's type implements.
#pragma once

#include <memory>
#include <string_view>

#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

// unreachableTypeCaseRule warns at a type of a type-switch case when an
// earlier case lists an interface that this type implements: every value of
// the later type is taken by the earlier case first. The warning points at
// the later type and at up to three of the earlier cases, latest first.
class unreachableTypeCaseRule final : public analysis::IVisitTypeSwitchStmtRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8025"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitTypeSwitchStmt(const gomodel::ast::TypeSwitchStmt& node,
                           analysis::RuleContext& ctx) override;
};

// NewV8025Rule returns the prototype of V8025.
std::unique_ptr<analysis::Rule> NewV8025Rule();

}  // namespace quarlo::rules
