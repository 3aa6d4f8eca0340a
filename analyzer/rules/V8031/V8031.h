// V8031: indexing a value with len of that same value, one past the end.
#pragma once

#include <memory>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

// lenAsIndexRule warns at s[len(s)]: the last element of a slice, array or
// string is at len(s) - 1, so the index is always out of range.
class lenAsIndexRule final : public analysis::IVisitIndexExprRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8031"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitIndexExpr(const gomodel::ast::IndexExpr& node, analysis::RuleContext& ctx) override;
};

// NewV8031Rule returns the prototype of V8031.
std::unique_ptr<analysis::Rule> NewV8031Rule();

}  // namespace quarlo::rules
