// V8032: the result of a pure standard-library function thrown away.
#pragma once

#include <memory>
#include <string_view>

#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

// discardedPureResultRule warns at a call statement of a block whose callee
// is one of the standard-library functions or methods that do nothing but
// compute their result (pureStdlib): strings.TrimSpace(s) alone changes no
// s, so the result was meant to be kept.
class discardedPureResultRule final : public analysis::IVisitCallExprRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8032"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitCallExpr(const gomodel::ast::CallExpr& node, analysis::RuleContext& ctx) override;
};

// NewV8032Rule returns a fresh instance of the V8032 rule.
std::unique_ptr<analysis::Rule> NewV8032Rule();

}  // namespace quarlo::rules
