// V8001: the same operand on both sides of a binary operator.
#pragma once

#include <memory>
#include <string_view>
#include <unordered_set>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

// identicalOperandsRule warns when two operands of one operator, or of one
// chain of the same operator (a && b && a), are the same expression or
// mirrored comparisons (a < b || b > a).
class identicalOperandsRule final : public analysis::IVisitBinaryExprRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8001"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitBinaryExpr(const gomodel::ast::BinaryExpr& node, analysis::RuleContext& ctx) override;

 private:
  void checkSubtraction(const gomodel::ast::BinaryExpr& node, analysis::RuleContext& ctx);
  void checkChain(const gomodel::ast::BinaryExpr& node, analysis::RuleContext& ctx);
  void report(const gomodel::ast::Expr& first, const gomodel::ast::Expr& second,
              const gomodel::ast::BinaryExpr& node, analysis::RuleContext& ctx);

  // errors holds the leaves already reported in this file, so that the
  // inner expressions of a reported chain do not report them again.
  std::unordered_set<const gomodel::ast::Expr*> errors_;
};

// NewV8001Rule returns the prototype of V8001.
std::unique_ptr<analysis::Rule> NewV8001Rule();

}  // namespace quarlo::rules
