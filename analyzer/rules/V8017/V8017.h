// V8017: two adjacent if statements testing the same condition, where
// nothing in the first changes it or leaves the block.
#pragma once

#include <memory>
#include <string_view>

#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

// adjacentEqualConditionsRule warns at two if statements that follow each
// other in a block with the same condition: they could be merged, or one of
// the conditions is a mistake.
class adjacentEqualConditionsRule final : public analysis::IVisitBlockStmtRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8017"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitBlockStmt(const gomodel::ast::BlockStmt& node, analysis::RuleContext& ctx) override;

 private:
  void checkPair(const gomodel::ast::IfStmt& first, const gomodel::ast::IfStmt& second,
                 analysis::RuleContext& ctx) const;
};

// NewV8017Rule returns a fresh instance of the V8017 rule.
std::unique_ptr<analysis::Rule> NewV8017Rule();

}  // namespace quarlo::rules
