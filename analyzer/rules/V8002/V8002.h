// V8002: a variable, field or element assigned to itself.
#pragma once

#include <memory>
#include <string_view>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

// selfAssignmentRule warns at every position of a plain assignment whose
// left and right expressions denote the very same thing (x = x, p.f = p.f).
class selfAssignmentRule final : public analysis::IVisitAssignStmtRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8002"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitAssignStmt(const gomodel::ast::AssignStmt& node, analysis::RuleContext& ctx) override;
};

// NewV8002Rule returns the prototype of V8002.
std::unique_ptr<analysis::Rule> NewV8002Rule();

}  // namespace quarlo::rules
