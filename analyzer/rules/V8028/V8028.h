// V8028: an inner loop whose post statement advances the outer loop's
// counter instead of its own.
#pragma once

#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/rule.h"
#include "analyzer/rules/rulesUtils/forStmtRuleUtils.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

// outerCounterInInnerPostRule warns at a for statement nested in another
// whose post statement changes a variable that the enclosing loop's post
// statement changes, while its own counter is neither changed there nor
// in its body.
class outerCounterInInnerPostRule final : public analysis::IVisitForStmtRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8028"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitForStmt(const gomodel::ast::ForStmt& node, analysis::RuleContext& ctx) override;

 private:
  void examine(const rulesUtils::ForInfo& current, analysis::RuleContext& ctx);

  // activeFors are the for statements that enclose the node being walked,
  // innermost last: each is pushed when visited and popped once the walk
  // has left it.
  std::vector<rulesUtils::ForInfo> activeFors;
  // reported holds the outer counters already reported in this file.
  std::unordered_set<const gomodel::ast::Ident*> reported;
};

// NewV8028Rule returns the prototype of V8028.
std::unique_ptr<analysis::Rule> NewV8028Rule();

}  // namespace quarlo::rules
