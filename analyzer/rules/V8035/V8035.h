// V8035: a type assertion, or a type-switch case, from one interface to
// another whose methods of the same name have different signatures, so that
// no value can have both and the assertion is always false.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"
#include "gomodel/types/interface.h"
#include "gomodel/types/type.h"

namespace quarlo::rules {

// findMethodsWithDifferentSignatures lists, in the order of r's complete
// method list, the names of the methods of l (found by package and name in
// l's method set) whose signature differs from r's method of that name.
// Methods instantiated from generic ones are not compared.
std::vector<std::string> findMethodsWithDifferentSignatures(const gomodel::types::Type* l,
                                                            const gomodel::types::Interface* r);

// impossibleAssertionRule warns at x.(T), and at a case T of a type switch
// on x, when x's interface and the interface T have a method of the same
// name with different signatures. A switch is examined up to its first
// interface case that agrees with x's interface.
class impossibleAssertionRule final : public analysis::IVisitTypeAssertExprRule,
                                      public analysis::IVisitTypeSwitchStmtRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8035"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitTypeAssertExpr(const gomodel::ast::TypeAssertExpr& node,
                           analysis::RuleContext& ctx) override;
  void VisitTypeSwitchStmt(const gomodel::ast::TypeSwitchStmt& node,
                           analysis::RuleContext& ctx) override;
};

// NewV8035Rule returns the prototype of V8035.
std::unique_ptr<analysis::Rule> NewV8035Rule();

}  // namespace quarlo::rules
