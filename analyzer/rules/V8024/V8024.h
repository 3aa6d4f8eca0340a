// V8024: a type assertion to an interface that the asserted expression's
// own interface type already satisfies, so that it cannot fail.
#pragma once

#include <memory>
#include <string_view>

#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

// redundantAssertionRule warns at x.(T) when T is an interface that x's
// interface type is identical to or embeds (directly or through embedded
// interfaces), and x's type implements it: the assertion only repeats what
// the type checker knows. Interfaces written out in the assertion itself
// are left alone.
class redundantAssertionRule final : public analysis::IVisitTypeAssertExprRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8024"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitTypeAssertExpr(const gomodel::ast::TypeAssertExpr& node,
                           analysis::RuleContext& ctx) override;
};

// NewV8024Rule returns the prototype of V8024.
std::unique_ptr<analysis::Rule> NewV8024Rule();

}  // namespace quarlo::rules
