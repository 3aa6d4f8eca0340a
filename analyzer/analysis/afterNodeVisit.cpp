#include "analyzer/analysis/afterNodeVisit.h"

#include <algorithm>
#include <utility>

#include "analyzer/analysis/context.h"

namespace quarlo::analysis {
namespace {

namespace ast = gomodel::ast;

struct extent {
  gomodel::token::Pos start;
  gomodel::token::Pos end;
};

// extentOf is the source range a node covers. A File covers the whole file:
// its Pos() is the package keyword, which would put a package doc comment,
// walked as the File's first child, outside the File.
extent extentOf(const ast::Node& node) {
  if (const auto* file = ast::As<ast::File>(&node)) return {file->FileStart, file->FileEnd};
  return {node.Pos(), node.End()};
}

bool isOutside(const extent& at, const extent& registered) {
  return at.start < registered.start || at.end > registered.end;
}

}  // namespace

void AfterNodeVisitTable::widenBounds(const ast::Node& node, size_t index) {
  extent e = extentOf(node);
  if (index == 0 || e.start > latestStart_) latestStart_ = e.start;
  if (index == 0 || e.end < earliestEnd_) earliestEnd_ = e.end;
}

void AfterNodeVisitTable::Add(const ast::Node& node, std::unique_ptr<AfterNodeVisit> callback) {
  for (pendingNode& entry : pending_) {
    if (entry.node == &node) {
      entry.callbacks.push_back(std::move(callback));
      return;
    }
  }
  pendingNode entry{&node, {}};
  entry.callbacks.push_back(std::move(callback));
  pending_.push_back(std::move(entry));
  widenBounds(node, pending_.size() - 1);
}

void AfterNodeVisitTable::FireDue(const ast::Node& at, RuleContext& ctx) {
  if (pending_.empty()) return;
  extent here = extentOf(at);
  if (here.start >= latestStart_ && here.end <= earliestEnd_) return;
  auto firstDue = std::stable_partition(
      pending_.begin(), pending_.end(),
      [&](const pendingNode& p) { return !isOutside(here, extentOf(*p.node)); });
  if (firstDue == pending_.end()) return;
  std::vector<pendingNode> due(std::make_move_iterator(firstDue),
                               std::make_move_iterator(pending_.end()));
  pending_.erase(firstDue, pending_.end());
  for (size_t i = 0; i < pending_.size(); ++i) widenBounds(*pending_[i].node, i);
  fire(std::move(due), ctx);
}

void AfterNodeVisitTable::FireAll(RuleContext& ctx) {
  while (!pending_.empty()) fire(std::exchange(pending_, {}), ctx);
}

// Callbacks may register new ones while they run, so the due entries are
// taken out of the table before the first is called.
void AfterNodeVisitTable::fire(std::vector<pendingNode> due, RuleContext& ctx) {
  for (pendingNode& entry : due) {
    for (std::unique_ptr<AfterNodeVisit>& callback : entry.callbacks)
      callback->Call(*entry.node, ctx);
  }
}

void ExecuteAfterNodeVisit(RuleContext& ctx, const ast::File& file,
                           AfterNodeVisitCallback<ast::File>::Function function) {
  ctx.PendingCallbacks().Add(
      file, std::make_unique<AfterNodeVisitCallback<ast::File>>(std::move(function)));
}

void ExecuteAfterNodeVisit(RuleContext& ctx, const ast::ForStmt& loop,
                           AfterNodeVisitCallback<ast::ForStmt>::Function function) {
  ctx.PendingCallbacks().Add(
      loop, std::make_unique<AfterNodeVisitCallback<ast::ForStmt>>(std::move(function)));
}

}  // namespace quarlo::analysis
