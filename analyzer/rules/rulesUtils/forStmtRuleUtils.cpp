#include "analyzer/rules/rulesUtils/forStmtRuleUtils.h"

#include "analyzer/analysis/loop_facts.h"
#include "analyzer/utils/idents.h"
#include "analyzer/utils/nodes_equal.h"

namespace quarlo::rules::rulesUtils {
namespace {

namespace ast = gomodel::ast;

// loopOf is the loop facts' record of stmt, or nullptr for a loop that the
// facts of ctx's file do not hold.
const analysis::ForLoop* loopOf(const ast::ForStmt& stmt, analysis::RuleContext& ctx) {
  return ctx.Facts<analysis::LoopFacts>().Of(stmt);
}

// postOwner is the for statement whose post statement stmt is, or nullptr.
const ast::ForStmt* postOwner(const ast::Stmt& stmt, const analysis::RuleContext& ctx) {
  const auto* loop = ast::As<ast::ForStmt>(ctx.Parent(stmt));
  return loop != nullptr && loop->Post == &stmt ? loop : nullptr;
}

// sameName is the cheap first test of both identifier matches: an
// identifier is spelt as the object it denotes is named, so identifiers of
// different names match under neither. Rules ask it of every enclosing loop.
bool sameName(const ast::Ident& a, const ast::Ident& b) { return a.Name == b.Name; }

}  // namespace

std::vector<const ast::Ident*> CollectControlVariables(const ast::ForStmt& forStmt,
                                                       analysis::RuleContext& ctx) {
  if (const analysis::ForLoop* loop = loopOf(forStmt, ctx)) return loop->ControlVariables;
  return analysis::CollectControlVariables(forStmt);
}

std::vector<const ast::Ident*> CollectChangedVariables(const ast::Stmt* stmt,
                                                       analysis::RuleContext& ctx) {
  if (stmt == nullptr) return {};
  if (const ast::ForStmt* owner = postOwner(*stmt, ctx)) {
    if (const analysis::ForLoop* loop = loopOf(*owner, ctx)) return loop->ChangedVariables;
  }
  return analysis::CollectChangedVariables(stmt);
}

bool ContainsIdent(const std::vector<const ast::Ident*>& list, const ast::Ident& target,
                   const analysis::RuleContext& ctx) {
  for (const ast::Ident* id : list) {
    if (sameName(*id, target) && utils::NodesEqual(id, &target, ctx.TypesInfo)) return true;
  }
  return false;
}

bool ContainsIdentConsiderSemantic(const std::vector<const ast::Ident*>& list,
                                   const ast::Ident& target, const analysis::RuleContext& ctx) {
  for (const ast::Ident* id : list) {
    if (sameName(*id, target) && utils::NodesEqualConsiderSameObject(id, &target, ctx.TypesInfo)) {
      return true;
    }
  }
  return false;
}

bool InitUsesParentCounter(const ast::ForStmt& forStmt,
                           const std::vector<const ast::Ident*>& parentCounters,
                           const analysis::RuleContext& ctx) {
  if (forStmt.Init == nullptr) return false;
  for (const ast::Ident* id : utils::CollectIdents(forStmt.Init)) {
    if (ContainsIdentConsiderSemantic(parentCounters, *id, ctx)) return true;
  }
  return false;
}

}  // namespace quarlo::rules::rulesUtils
