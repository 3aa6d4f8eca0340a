// V8008: inside a counting loop over a collection, the collection read once
// with a constant index (a[0] where a[i] was meant).
#pragma once

#include <memory>
#include <string_view>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

// constantIndexInLoopRule warns at the one index expression of a loop body
// that reads, with an integer literal, a collection whose length or
// capacity bounds the loop.
class constantIndexInLoopRule final : public analysis::IVisitForStmtRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8008"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitForStmt(const gomodel::ast::ForStmt& node, analysis::RuleContext& ctx) override;
};

// NewV8008Rule returns the prototype of V8008.
std::unique_ptr<analysis::Rule> NewV8008Rule();

}  // namespace quarlo::rules
