// V8007: recover called in a function literal that is called on the spot
// instead of being deferred.
#pragma once

#include <memory>
#include <string_view>

#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

// recoverNotDeferredRule warns at a statement that calls a function literal
// at once when the literal's body calls recover outside any deferred
// literal: recover stops a panic only when a deferred function calls it, so
// such a call always returns nil and the panic goes on.
class recoverNotDeferredRule final : public analysis::IVisitExprStmtRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8007"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitExprStmt(const gomodel::ast::ExprStmt& node, analysis::RuleContext& ctx) override;
};

// NewV8007Rule returns a fresh instance of the V8007 rule.
std::unique_ptr<analysis::Rule> NewV8007Rule();

}  // namespace quarlo::rules
