// V8023: an if that tests another error variable for nil than the one that
// the statement before it, or its init statement, has just assigned.
#pragma once

#include <memory>
#include <string_view>

#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

// wrongErrorCheckedRule warns at an if statement whose condition compares an
// error variable with nil while the error just assigned is another one, and
// whose body goes on as if the test had been about the new error (returns
// it, or hands it to the tested variable).
class wrongErrorCheckedRule final : public analysis::IVisitIfStmtRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8023"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitIfStmt(const gomodel::ast::IfStmt& node, analysis::RuleContext& ctx) override;
};

// NewV8023Rule returns a fresh instance of the V8023 rule.
std::unique_ptr<analysis::Rule> NewV8023Rule();

}  // namespace quarlo::rules
