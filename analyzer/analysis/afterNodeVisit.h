// After-node-visit callbacks: a rule asks to be called once the walk has left
// a node, for example to decide about a loop after seeing its whole body, or
// about the file after seeing all of it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "gomodel/ast/ast.h"

namespace quarlo::analysis {

class RuleContext;

// AfterNodeVisit is one pending callback.
class AfterNodeVisit {
 public:
  virtual ~AfterNodeVisit() = default;
  // Call runs the callback for node, the node it was registered for.
  virtual void Call(const gomodel::ast::Node& node, RuleContext& ctx) = 0;
};

// AfterNodeVisitCallback calls its function only for a node of kind NodeT.
template <typename NodeT>
class AfterNodeVisitCallback final : public AfterNodeVisit {
 public:
  using Function = std::function<void(const NodeT& node, RuleContext& ctx)>;
  explicit AfterNodeVisitCallback(Function function) : function_(std::move(function)) {}

  void Call(const gomodel::ast::Node& node, RuleContext& ctx) override {
    if (const NodeT* typed = gomodel::ast::As<NodeT>(&node)) function_(*typed, ctx);
  }

 private:
  Function function_;
};

// AfterNodeVisitTable holds the pending callbacks of one walk, by node.
class AfterNodeVisitTable {
 public:
  // Add appends callback to the list of node; a node's callbacks run in the
  // order in which they were added.
  void Add(const gomodel::ast::Node& node, std::unique_ptr<AfterNodeVisit> callback);

  // FireDue runs, and removes, the callbacks of every registered node whose
  // extent does not hold the extent of at: the walk has left that node.
  void FireDue(const gomodel::ast::Node& at, RuleContext& ctx);

  // FireAll runs and removes every pending callback, including those added
  // while it runs.
  void FireAll(RuleContext& ctx);

  bool Empty() const { return pending_.empty(); }

 private:
  struct pendingNode {
    const gomodel::ast::Node* node;
    std::vector<std::unique_ptr<AfterNodeVisit>> callbacks;
  };
  static void fire(std::vector<pendingNode> due, RuleContext& ctx);
  // widenBounds makes the bounds take in node, the index-th pending node.
  void widenBounds(const gomodel::ast::Node& node, size_t index);

  std::vector<pendingNode> pending_;
  // The latest start and the earliest end of the pending nodes: a node that
  // starts at or after latestStart_ and ends at or before earliestEnd_ lies
  // inside every pending node, so nothing is due. Walking a nest of loops
  // that each wait for a callback then costs one test per node instead of
  // one per enclosing loop.
  gomodel::token::Pos latestStart_ = gomodel::token::NoPos;
  gomodel::token::Pos earliestEnd_ = gomodel::token::NoPos;
};

// ExecuteAfterNodeVisit registers function to run once the walk has left
// file, that is after the whole file has been walked.
void ExecuteAfterNodeVisit(RuleContext& ctx, const gomodel::ast::File& file,
                           AfterNodeVisitCallback<gomodel::ast::File>::Function function);

// ExecuteAfterNodeVisit registers function to run when the walk reaches the
// first node after loop (or at the end of the walk).
void ExecuteAfterNodeVisit(RuleContext& ctx, const gomodel::ast::ForStmt& loop,
                           AfterNodeVisitCallback<gomodel::ast::ForStmt>::Function function);

}  // namespace quarlo::analysis
