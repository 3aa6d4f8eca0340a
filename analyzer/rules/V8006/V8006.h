// V8006: a return, break, continue or goto standing unconditionally in a
// loop body, so that the loop runs at most once or the rest of its body
// never runs.
#pragma once

#include <memory>
#include <string_view>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

// unconditionalJumpRule warns at a jump statement of a loop body's own
// statement list that nothing before it in the body lets the loop go round
// again. A range over a map is left alone: taking one arbitrary entry that
// way is an idiom.
class unconditionalJumpRule final : public analysis::IVisitForStmtRule,
                                    public analysis::IVisitRangeStmtRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8006"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitForStmt(const gomodel::ast::ForStmt& node, analysis::RuleContext& ctx) override;
  void VisitRangeStmt(const gomodel::ast::RangeStmt& node, analysis::RuleContext& ctx) override;

 private:
  // checkBody decides the jumps of the body of loop, a for or range statement.
  void checkBody(const gomodel::ast::Stmt& loop, const gomodel::ast::BlockStmt* body,
                 analysis::RuleContext& ctx) const;
};

// NewV8006Rule returns the prototype of V8006.
std::unique_ptr<analysis::Rule> NewV8006Rule();

}  // namespace quarlo::rules
