// V8029: an inner loop whose condition tests the outer loop's counter
// instead of its own.
#pragma once

#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/rule.h"
#include "analyzer/rules/rulesUtils/forStmtRuleUtils.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

// outerCounterInInnerConditionRule warns at a for statement nested in
// others whose condition tests the counter of exactly one enclosing loop
// and none of its own counters.
class outerCounterInInnerConditionRule final : public analysis::IVisitForStmtRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8029"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitForStmt(const gomodel::ast::ForStmt& node, analysis::RuleContext& ctx) override;

 private:
  void examine(const rulesUtils::ForInfo& current, analysis::RuleContext& ctx);

  // activeFors are the for statements that enclose the node being walked,
  // innermost last; their ControlVariables are those of the init statement
  // followed by those the post statement changes.
  std::vector<rulesUtils::ForInfo> activeFors;
  // reported holds the condition identifiers already taken into a finding.
  std::unordered_set<const gomodel::ast::Ident*> reported;
};

// NewV8029Rule returns the prototype of V8029.
std::unique_ptr<analysis::Rule> NewV8029Rule();

}  // namespace quarlo::rules
