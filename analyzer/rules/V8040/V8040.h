// V8040: a value stored in a local variable and overwritten before anything
// reads it.
#pragma once

#include <memory>

#include "analyzer/analysis/rule.h"
#include "analyzer/analysis/ssa_rule.h"

namespace quarlo::rules {

// overwrittenValueRule warns at an assignment to a local variable whose
// value, as the SSA form shows it, no instruction ever uses, when a later
// assignment of the same variable replaces it on some path. The computation
// behind the first assignment is then wasted, or the second one was meant
// for another variable.
class overwrittenValueRule final : public analysis::IVisitSsaFunctionRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8040"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitSsaFunction(const gomodel::ssa::Function& fn, analysis::SsaRuleContext& ctx) override;
};

// NewV8040Rule returns the prototype of V8040.
std::unique_ptr<analysis::Rule> NewV8040Rule();

}  // namespace quarlo::rules
