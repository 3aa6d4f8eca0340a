// V8036: a comparison of an integer with a bound that fixes its result.
#pragma once

#include <memory>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

// meaninglessBoundRule warns at u < 0 for an unsigned u, b > 255 for a
// uint8 b, i <= math.MaxInt64 for an int64 i and the like: no value of the
// type lies beyond the bound, so the comparison always has one result.
class meaninglessBoundRule final : public analysis::IVisitBinaryExprRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8036"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitBinaryExpr(const gomodel::ast::BinaryExpr& node, analysis::RuleContext& ctx) override;
};

// NewV8036Rule returns the prototype of V8036.
std::unique_ptr<analysis::Rule> NewV8036Rule();

}  // namespace quarlo::rules
