/*
 * Builds the per-file table of three-clause for statements and answers queries about the loops
 * around a node. Compute walks the tree once in preorder from the root of the parents table. Each
 * ForStmt becomes a ForLoop in loops_, and index_ maps the statement to its slot. After the walk,
 * each loop's Outer link is filled by climbing the parents table. The query methods also climb
 * that table; the free helpers pull counters, changed identifiers and comparisons out of the
 * clauses.
 */
#include "analyzer/analysis/loop_facts.h"

namespace quarlo::analysis {
namespace {

namespace ast = gomodel::ast;
using gomodel::token::Token;

// Only a bare identifier is kept, so a selector such as c.i adds nothing.
void appendIdent(std::vector<const ast::Ident*>& out, const ast::Expr* e) {
  if (const auto* id = ast::As<ast::Ident>(e)) out.push_back(id);
}

void appendLhsIdents(std::vector<const ast::Ident*>& out, const ast::AssignStmt& assign) {
  for (const ast::Expr* lhs : assign.Lhs) appendIdent(out, lhs);
}

// A condition that is absent or not binary, a parenthesised one included, gives the default
// ForCondition, with Expr nullptr and Op ILLEGAL.
ForCondition splitCondition(const ast::Expr* cond) {
  ForCondition out;
  const auto* binary = ast::As<ast::BinaryExpr>(cond);
  if (binary == nullptr) return out;
  out.Expr = binary;
  out.Op = binary->Op;
  out.Left = binary->X;
  out.Right = binary->Y;
  return out;
}

const ast::BinaryExpr* asComparison(const ast::Expr* e) {
  const auto* binary = ast::As<ast::BinaryExpr>(e);
  return binary != nullptr && gomodel::token::IsComparison(binary->Op) ? binary : nullptr;
}

// ChangedVariables comes from Post alone, so counters changed in the loop body are not listed.
ForLoop newForLoop(const ast::ForStmt& stmt) {
  ForLoop loop;
  loop.Stmt = &stmt;
  loop.Init = stmt.Init;
  loop.Cond = stmt.Cond;
  loop.Post = stmt.Post;
  loop.ControlVariables = CollectControlVariables(stmt);
  loop.ChangedVariables = CollectChangedVariables(stmt.Post);
  loop.Condition = splitCondition(stmt.Cond);
  return loop;
}

}  // namespace

LoopFacts LoopFacts::Compute(RuleContext& ctx) {
  LoopFacts facts;
  facts.parents_ = &ctx.Parents;
  ast::Preorder(TreeRoot(ctx.Parents), [&facts](const ast::Node* n) {
    const auto* stmt = ast::As<ast::ForStmt>(n);
    if (stmt == nullptr) return;
    // The slot is the current size, which is the index the following push_back gives the new
    // record.
    facts.index_.emplace(stmt, facts.loops_.size());
    facts.loops_.push_back(newForLoop(*stmt));
  });
  // Outer links are set once the table no longer grows.
  for (ForLoop& loop : facts.loops_) loop.Outer = facts.innermostFor(*loop.Stmt);
  // innermostFor starts at the loop's parent, so a loop is never its own Outer.
  return facts;
}

const ForLoop* LoopFacts::Of(const ast::ForStmt& stmt) const {
  auto it = index_.find(&stmt);
  return it == index_.end() ? nullptr : &loops_[it->second];
}

// Climbs parent links until a node has no entry. It stops at the first ForStmt ancestor and
// returns that statement's record from Of, so an unrecorded loop ends the search with nullptr. A
// default-constructed LoopFacts has no table.
const ForLoop* LoopFacts::innermostFor(const ast::Node& node) const {
  if (parents_ == nullptr) return nullptr;
  for (auto it = parents_->find(&node); it != parents_->end(); it = parents_->find(it->second)) {
    if (const auto* stmt = ast::As<ast::ForStmt>(it->second)) return Of(*stmt);
  }
  return nullptr;
}

// Only the first step climbs the tree; after it the Outer links built by Compute give the rest of
// the chain.
std::vector<const ForLoop*> LoopFacts::EnclosingFors(const ast::Node& node) const {
  std::vector<const ForLoop*> out;
  for (const ForLoop* loop = innermostFor(node); loop != nullptr; loop = loop->Outer) {
    out.push_back(loop);
  }
  return out;
}

// Unlike innermostFor, a range statement stops the climb too, and the statement is returned
// without a record lookup.
const ast::Stmt* LoopFacts::NearestLoop(const ast::Node& node) const {
  if (parents_ == nullptr) return nullptr;
  for (auto it = parents_->find(&node); it != parents_->end(); it = parents_->find(it->second)) {
    if (ast::Is<ast::ForStmt>(it->second) || ast::Is<ast::RangeStmt>(it->second)) {
      return ast::As<ast::Stmt>(it->second);
    }
  }
  return nullptr;
}

// Init statements of other kinds give no counters.
std::vector<const ast::Ident*> CollectControlVariables(const ast::ForStmt& stmt) {
  std::vector<const ast::Ident*> out;
  if (const auto* incDec = ast::As<ast::IncDecStmt>(stmt.Init)) {
    appendIdent(out, incDec->X);
  } else if (const auto* assign = ast::As<ast::AssignStmt>(stmt.Init)) {
    appendLhsIdents(out, *assign);
  }
  return out;
}

// The preorder walk enters function literals too, so "func() { i++; i += 2 }()" gives i twice.
std::vector<const ast::Ident*> CollectChangedVariables(const ast::Stmt* stmt) {
  std::vector<const ast::Ident*> out;
  ast::Preorder(stmt, [&out](const ast::Node* n) {
    if (const auto* incDec = ast::As<ast::IncDecStmt>(n)) {
      appendIdent(out, incDec->X);
    } else if (const auto* assign = ast::As<ast::AssignStmt>(n)) {
      appendLhsIdents(out, *assign);
    }
  });
  return out;
}

// For "i < n && next()" only "i < n" is returned, because the call is not a comparison.
std::vector<const ast::BinaryExpr*> Comparisons(const ForCondition& cond) {
  std::vector<const ast::BinaryExpr*> out;
  if (!cond.IsBinary()) return out;
  if (cond.IsConjunction()) {
    for (const ast::Expr* operand : {cond.Left, cond.Right}) {
      if (const ast::BinaryExpr* cmp = asComparison(operand)) out.push_back(cmp);
    }
  } else if (gomodel::token::IsComparison(cond.Op)) {
    out.push_back(cond.Expr);
  }
  return out;
}

}  // namespace quarlo::analysis
