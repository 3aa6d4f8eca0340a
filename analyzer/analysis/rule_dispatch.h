// Dispatch by node kind: for every kind, the visit operations of the rules
// that offer it, found once per walk so that a node only touches those rules.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"

namespace quarlo::analysis {

// BoundVisit is one rule's visit operation for one node kind.
struct BoundVisit {
  const Rule* rule = nullptr;
  void* visitor = nullptr;  // the rule as the kind's visitor interface
  void (*call)(void* visitor, const gomodel::ast::Node& node, RuleContext& ctx) = nullptr;

  void operator()(const gomodel::ast::Node& node, RuleContext& ctx) const {
    call(visitor, node, ctx);
  }
};

// RuleDispatch holds, per node kind, the visits of a list of rules in list order.
class RuleDispatch {
 public:
  // The rules must outlive the dispatch.
  explicit RuleDispatch(const std::vector<std::unique_ptr<Rule>>& rules);

  // VisitsOf returns the visits for nodes of kind, in rule-list order.
  std::span<const BoundVisit> VisitsOf(gomodel::ast::NodeKind kind) const {
    return byKind_[static_cast<size_t>(kind)];
  }

  // Empty reports whether no rule visits any syntax node kind.
  bool Empty() const { return empty_; }

 private:
  std::array<std::vector<BoundVisit>, gomodel::ast::kNodeKindCount + 1> byKind_;
  bool empty_ = true;
};

// VisitedKinds returns the syntax node kinds whose visitor interface rule
// implements.
std::vector<gomodel::ast::NodeKind> VisitedKinds(Rule& rule);

}  // namespace quarlo::analysis
