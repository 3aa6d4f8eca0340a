// V8015: ^ between constants where exponentiation seems to be meant.
#pragma once

#include <memory>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

// xorAsPowerRule warns at 2 ^ 8, 10 ^ 3 and the like: Go has no power
// operator, and ^ is exclusive or, so a base of 2 or 10 with a plausible
// exponent most likely meant a power.
class xorAsPowerRule final : public analysis::IVisitBinaryExprRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8015"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitBinaryExpr(const gomodel::ast::BinaryExpr& node, analysis::RuleContext& ctx) override;
};

// NewV8015Rule returns the prototype of V8015.
std::unique_ptr<analysis::Rule> NewV8015Rule();

}  // namespace quarlo::rules
