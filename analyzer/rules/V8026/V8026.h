// V8026: nested counting loops that look alike, whose inner body uses only
// one of the two counters although the other one may have been meant.
#pragma once

#include <memory>
#include <string_view>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

// unusedNestedCounterRule warns at an inner for statement of a nest of two
// alike counting loops (comparable bounds, both or neither running a fixed
// number of times) whose body uses one counter at least twice and never
// the other. The rule decides from the tree alone and keeps no state.
class unusedNestedCounterRule final : public analysis::IVisitForStmtRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8026"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitForStmt(const gomodel::ast::ForStmt& inner, analysis::RuleContext& ctx) override;
};

// NewV8026Rule returns the prototype of V8026.
std::unique_ptr<analysis::Rule> NewV8026Rule();

}  // namespace quarlo::rules
