// V8020: a condition tested again inside a branch of an if statement that
// has just tested it. In the then-branch the inner test is always true, in
// the else-branch always false, unless something in between changed what
// the condition reads.
#pragma once

#include <memory>
#include <string_view>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

// recurringCheckRule reports an if statement nested in a branch of another
// if statement with the same condition.
class recurringCheckRule final : public analysis::IVisitIfStmtRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8020"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitIfStmt(const gomodel::ast::IfStmt& outer, analysis::RuleContext& ctx) override;

 private:
  // checkBranch looks for the recurring checks in branch, the then-block
  // (inThen) or the else-block of outer.
  void checkBranch(const gomodel::ast::IfStmt& outer, const gomodel::ast::BlockStmt& branch,
                   bool inThen, analysis::RuleContext& ctx) const;
  // isRecurringCheck decides one if statement met inside branch.
  bool isRecurringCheck(const gomodel::ast::IfStmt& outer, const gomodel::ast::BlockStmt& branch,
                        const gomodel::ast::IfStmt& inner, bool inThen,
                        const analysis::RuleContext& ctx) const;
  void report(const gomodel::ast::Expr& outerCond, const gomodel::ast::Expr& innerCond, int level,
              analysis::RuleContext& ctx) const;
};

// NewV8020Rule returns the prototype of V8020.
std::unique_ptr<analysis::Rule> NewV8020Rule();

}  // namespace quarlo::rules
