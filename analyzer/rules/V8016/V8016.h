// V8016: a counting loop whose condition compares the counter with its own
// initial value, so that the loop never runs (i := n; i < n) or runs exactly
// once (i := 0; i <= 0).
#pragma once

#include <memory>
#include <string_view>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

// counterAgainstStartRule warns at a comparison of a for condition that
// compares a counter of the init statement with the value it starts from:
// with <, > or != the condition fails at once; with ==, <= or >= it holds
// once and, when only the post statement moves the counter, never again.
class counterAgainstStartRule final : public analysis::IVisitForStmtRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8016"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitForStmt(const gomodel::ast::ForStmt& node, analysis::RuleContext& ctx) override;

 private:
  void report(const gomodel::ast::BinaryExpr& cmp, const char* message, int level,
              analysis::RuleContext& ctx) const;
};

// NewV8016Rule returns the prototype of V8016.
std::unique_ptr<analysis::Rule> NewV8016Rule();

}  // namespace quarlo::rules
