// V8005: an if statement whose then-branch and else-branch do the same.
#pragma once

#include <memory>
#include <string_view>

#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

// identicalBranchesRule warns at an if statement whose then-block equals its
// else-block; the warning is less certain when the two hold different
// comments, which may tell why the branches are meant to be alike.
class identicalBranchesRule final : public analysis::IVisitIfStmtRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8005"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitIfStmt(const gomodel::ast::IfStmt& node, analysis::RuleContext& ctx) override;
};

// NewV8005Rule returns a fresh instance of the V8005 rule.
std::unique_ptr<analysis::Rule> NewV8005Rule();

}  // namespace quarlo::rules
