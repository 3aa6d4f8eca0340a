// V8013: a printf-style call whose arguments do not fit its format.
#pragma once

#include <memory>
#include <string_view>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

// formatArgumentsRule warns at a call of a well-known printf-style function
// (of fmt, log, testing and the common logging libraries) whose format is a
// string literal when the format's items and the arguments after it do not
// match: an item names an argument that is not passed, or an argument is
// never used.
class formatArgumentsRule final : public analysis::IVisitCallExprRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8013"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitCallExpr(const gomodel::ast::CallExpr& node, analysis::RuleContext& ctx) override;
};

// NewV8013Rule returns the prototype of V8013.
std::unique_ptr<analysis::Rule> NewV8013Rule();

}  // namespace quarlo::rules
