// V8004: a condition repeated further down the same if / else-if chain,
// whose second branch can then never run.
#pragma once

#include <memory>
#include <string_view>
#include <unordered_set>

#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

// repeatedElseIfConditionRule warns at an else-if condition that is equal
// to, or the mirrored comparison of, an earlier condition of its chain.
class repeatedElseIfConditionRule final : public analysis::IVisitIfStmtRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8004"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitIfStmt(const gomodel::ast::IfStmt& node, analysis::RuleContext& ctx) override;

 private:
  // errors holds the conditions already reported in this file: each
  // else-if is visited again as the head of the rest of its chain.
  std::unordered_set<const gomodel::ast::Expr*> errors;
};

// NewV8004Rule returns a fresh instance of the V8004 rule.
std::unique_ptr<analysis::Rule> NewV8004Rule();

}  // namespace quarlo::rules
