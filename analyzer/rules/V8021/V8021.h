// V8021: a unary operator applied twice in a row (- -x, !!ok, ^^n, + +x).
#pragma once

#include <memory>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

// doubledUnaryOperatorRule warns at a +, -, ^ or ! expression whose operand,
// parentheses looked through, applies the same operator again: the pair
// either does nothing (+) or undoes itself (-, ^, !).
class doubledUnaryOperatorRule final : public analysis::IVisitUnaryExprRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8021"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitUnaryExpr(const gomodel::ast::UnaryExpr& outer, analysis::RuleContext& ctx) override;
};

// NewV8021Rule returns a fresh instance of V8021.
std::unique_ptr<analysis::Rule> NewV8021Rule();

}  // namespace quarlo::rules
