// V8018: a comparison with math.NaN(), which is never equal to anything.
#pragma once

#include <memory>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

// nanComparisonRule warns at a comparison one of whose operands is a call
// written math.NaN(): NaN compares unequal to every value, itself included,
// so the comparison has a fixed result and math.IsNaN was meant.
class nanComparisonRule final : public analysis::IVisitBinaryExprRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8018"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitBinaryExpr(const gomodel::ast::BinaryExpr& node, analysis::RuleContext& ctx) override;
};

// NewV8018Rule returns the prototype of V8018.
std::unique_ptr<analysis::Rule> NewV8018Rule();

}  // namespace quarlo::rules
