// V8014: an if statement that repeats the condition of an earlier if of the
// same block whose body ends in a return. If the first condition held, the
// function has already returned, so the second if is redundant or the code
// meant to test something else.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

// conditionAfterReturnRule reports the second of two if statements of one
// block with identical conditions when the first one returns.
class conditionAfterReturnRule final : public analysis::IVisitBlockStmtRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8014"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitBlockStmt(const gomodel::ast::BlockStmt& block, analysis::RuleContext& ctx) override;

 private:
  // ConditionInfo is an earlier if statement of the block whose body ends
  // in a return.
  struct ConditionInfo {
    const gomodel::ast::Expr* Expr = nullptr;         // its condition
    gomodel::token::Pos Pos = gomodel::token::NoPos;  // its "if" keyword
    size_t Index = 0;                                 // its index in the block
  };

  void checkIf(const gomodel::ast::IfStmt& ifStmt, const std::vector<ConditionInfo>& remembered,
               analysis::RuleContext& ctx) const;
  void report(const gomodel::ast::Expr& first, const gomodel::ast::Expr& second,
              analysis::RuleContext& ctx) const;
};

// NewV8014Rule returns the prototype of V8014.
std::unique_ptr<analysis::Rule> NewV8014Rule();

}  // namespace quarlo::rules
