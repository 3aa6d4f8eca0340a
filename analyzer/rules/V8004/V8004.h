// V8004: a condition repeated further down the same if / else-if chain,
// whose second branch can then never run.
#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

// repeatedElseIfConditionRule warns at an else-if condition that is equal
// to, or the mirrored comparison of, an earlier condition of its chain.
class repeatedElseIfConditionRule final : public analysis::IVisitIfStmtRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8004"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitIfStmt(const gomodel::ast::IfStmt& node, analysis::RuleContext& ctx) override;

 private:
  size_t startChain(const gomodel::ast::IfStmt& top);
  const std::vector<size_t>& matchesOf(size_t i, const analysis::RuleContext& ctx);

  // Each else-if is visited again as the head of the rest of its chain, so
  // the condition pairs are tested once per chain: chain_ lists its ifs
  // from the first, at_ gives an if's place in it, and matches_[i] the
  // earlier places whose condition the i-th repeats (filled when first
  // asked for; known_ says which are).
  std::vector<const gomodel::ast::IfStmt*> chain_;
  std::unordered_map<const gomodel::ast::IfStmt*, size_t> at_;
  std::vector<std::vector<size_t>> matches_;
  std::vector<bool> known_;

  // errors holds the conditions already reported in this file: each
  // else-if is visited again as the head of the rest of its chain.
  std::unordered_set<const gomodel::ast::Expr*> errors;
};

// NewV8004Rule returns a fresh instance of the V8004 rule.
std::unique_ptr<analysis::Rule> NewV8004Rule();

}  // namespace quarlo::rules
