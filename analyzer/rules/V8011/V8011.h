// V8011: a compound assignment whose right side repeats its target
// (x -= x + y, s += s + "!").
#pragma once

#include <memory>
#include <string>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

// repeatedCompoundTargetRule warns at +=, -=, *=, /= and %= assignments
// whose right side uses the target again as an operand of a sum or
// difference, where that is a likely slip for a plain assignment. The
// warning is most certain when the repeated target cancels itself out
// (x -= x, x += y - x).
class repeatedCompoundTargetRule final : public analysis::IVisitAssignStmtRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8011"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitAssignStmt(const gomodel::ast::AssignStmt& assign, analysis::RuleContext& ctx) override;

 private:
  // checkStringTarget warns when the text is appended to a copy of itself
  // (s += s + "!"); a prefix before the repeat (s += "a" + s) builds a new
  // text deliberately.
  void checkStringTarget(const gomodel::ast::AssignStmt& assign, const gomodel::ast::Ident& target,
                         analysis::RuleContext& ctx);
  // checkArithmeticTarget warns at the first right-hand operand that
  // repeats target, unless the operators around it make the repeat ordinary
  // arithmetic (x += x * 2).
  void checkArithmeticTarget(const gomodel::ast::AssignStmt& assign,
                             const gomodel::ast::Expr& target, analysis::RuleContext& ctx);
  // report raises the warning at assign, naming the repeated expression.
  void report(const gomodel::ast::AssignStmt& assign, const std::string& repeated, int level,
              analysis::RuleContext& ctx);
};

// NewV8011Rule returns a fresh instance of V8011.
std::unique_ptr<analysis::Rule> NewV8011Rule();

}  // namespace quarlo::rules
