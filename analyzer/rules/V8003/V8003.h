// V8003: =+, =- or =! written where +=, -= or != was meant.
#pragma once

#include <memory>
#include <string_view>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

// misspeltCompoundAssignmentRule warns at a plain assignment whose
// right side is a unary +, - or ! written right after the = (x =+ 1,
// ok =!done): the swapped characters of a compound operator.
class misspeltCompoundAssignmentRule final : public analysis::IVisitAssignStmtRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8003"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitAssignStmt(const gomodel::ast::AssignStmt& node, analysis::RuleContext& ctx) override;
};

// NewV8003Rule returns the prototype of V8003.
std::unique_ptr<analysis::Rule> NewV8003Rule();

}  // namespace quarlo::rules
