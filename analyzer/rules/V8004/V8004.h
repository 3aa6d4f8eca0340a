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
  // chain is one if / else-if chain from its first if: its ifs, and for the
  // i-th the earlier places whose condition it repeats (matches, filled
  // when first asked for; known says which are).
  struct chain {
    std::vector<const gomodel::ast::IfStmt*> ifs;
    std::vector<std::vector<size_t>> matches;
    std::vector<bool> known;
  };
  // place is where an if stands in its chain.
  struct place {
    chain* of = nullptr;
    size_t at = 0;
  };

  place placeOf(const gomodel::ast::IfStmt& node);
  const std::vector<size_t>& matchesOf(chain& c, size_t i, const analysis::RuleContext& ctx);

  // Each else-if is visited again as the head of the rest of its chain, and
  // the ifs nested in a body are visited in between; the chains are kept
  // for the whole file, so the condition pairs of a chain are tested once.
  std::vector<std::unique_ptr<chain>> chains_;
  std::unordered_map<const gomodel::ast::IfStmt*, place> at_;

  // errors holds the conditions already reported in this file: each
  // else-if is visited again as the head of the rest of its chain.
  std::unordered_set<const gomodel::ast::Expr*> errors;
};

// NewV8004Rule returns a fresh instance of the V8004 rule.
std::unique_ptr<analysis::Rule> NewV8004Rule();

}  // namespace quarlo::rules
