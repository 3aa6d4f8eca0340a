#include "analyzer/rules/V8030/V8030.h"

#include <cstdint>
#include <string>

#include "analyzer/analysis/afterNodeVisit.h"
#include "analyzer/analysis/warning_builder.h"
#include "analyzer/rules/rulesUtils/forStmtRuleUtils.h"
#include "analyzer/utils/idents.h"
#include "analyzer/utils/nodes_equal.h"
#include "analyzer/utils/tree_search.h"
#include "gomodel/token/token.h"
#include "gomodel/types/info.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
namespace types = gomodel::types;
using gomodel::token::Token;

constexpr int kLevel = 2;
constexpr uint32_t kCwe = 691;

std::string message(std::string_view counter, std::string_view index) {
  return "The outer loop counter '" + std::string(counter) +
         "' is used in the init statement of the inner loop. Perhaps the '" + std::string(index) +
         "' variable should be used as a counter instead.";
}

std::vector<const ast::Ident*> controlVariablesOf(const ast::ForStmt& loop,
                                                  analysis::RuleContext& ctx) {
  if (loop.Cond == nullptr || loop.Post == nullptr || !ast::Is<ast::AssignStmt>(loop.Init)) {
    return {};
  }
  std::vector<const ast::Ident*> ids = rulesUtils::CollectControlVariables(loop, ctx);
  if (ids.size() != 1) return {};
  return ids;
}

bool sameObject(const ast::Ident& a, const ast::Ident& b, const analysis::RuleContext& ctx) {
  return utils::NodesEqualConsiderSameObject(&a, &b, ctx.TypesInfo);
}

// nearestBreakable is the statement that a break written at node leaves.
const ast::Node* nearestBreakable(const ast::Node& node, const analysis::RuleContext& ctx) {
  for (const ast::Node* n = ctx.Parent(node); n != nullptr; n = ctx.Parent(*n)) {
    if (ast::Is<ast::ForStmt>(n) || ast::Is<ast::RangeStmt>(n) || ast::Is<ast::SwitchStmt>(n) ||
        ast::Is<ast::TypeSwitchStmt>(n) || ast::Is<ast::SelectStmt>(n)) {
      return n;
    }
  }
  return nullptr;
}

// initAssigns reports whether loop's init statement is an assignment with
// counter's object on its left.
bool initAssigns(const ast::Node* loop, const ast::Ident& counter,
                 const analysis::RuleContext& ctx) {
  const auto* forStmt = ast::As<ast::ForStmt>(loop);
  const auto* init = forStmt == nullptr ? nullptr : ast::As<ast::AssignStmt>(forStmt->Init);
  if (init == nullptr) return false;
  for (const ast::Expr* lhs : init->Lhs) {
    const auto* id = ast::As<ast::Ident>(lhs);
    if (id != nullptr && sameObject(*id, counter, ctx)) return true;
  }
  return false;
}

// leavesAfter reports whether stmt, met after the inner loop in its block,
// leaves the loop on counter: a return, a goto, or a break of a for
// statement that starts by assigning counter.
bool leavesAfter(const ast::Stmt& stmt, const ast::Ident& counter,
                 const analysis::RuleContext& ctx) {
  if (ast::Is<ast::ReturnStmt>(&stmt)) return true;
  const auto* branch = ast::As<ast::BranchStmt>(&stmt);
  if (branch == nullptr) return false;
  if (branch->Tok == Token::GOTO) return true;
  return branch->Tok == Token::BREAK && initAssigns(nearestBreakable(stmt, ctx), counter, ctx);
}

// isExceptional reports whether the statements that follow loop in its
// block leave the outer loop, so that the counter it sets again is not
// used to go on with the outer loop.
bool isExceptional(const ast::ForStmt& loop, const ast::Ident& counter,
                   const analysis::RuleContext& ctx) {
  const auto* block = utils::UpTo<ast::BlockStmt>(ctx.Parents, &loop);
  if (block == nullptr) return false;
  bool after = false;
  for (const ast::Stmt* stmt : block->List) {
    if (after && leavesAfter(*stmt, counter, ctx)) return true;
    if (stmt == &loop) after = true;
  }
  return false;
}

// indexIdentifiers lists the identifiers of the index parts of the index
// expressions in body, one per object, leaving counter's out.
std::vector<const ast::Ident*> indexIdentifiers(const ast::BlockStmt& body,
                                                const ast::Ident& counter,
                                                const analysis::RuleContext& ctx) {
  const types::Object* counterObject = ctx.TypesInfo->ObjectOf(&counter);
  std::vector<const ast::Ident*> out;
  std::unordered_set<const types::Object*> seen;
  ast::Preorder(&body, [&](const ast::Node* n) {
    const auto* index = ast::As<ast::IndexExpr>(n);
    if (index == nullptr) return;
    for (const ast::Ident* id : utils::CollectIdents(index->Index)) {
      const types::Object* obj = ctx.TypesInfo->ObjectOf(id);
      if (obj == nullptr || obj == counterObject) continue;
      if (seen.insert(obj).second) out.push_back(id);
    }
  });
  return out;
}

}  // namespace

std::unique_ptr<analysis::Rule> outerCounterInInnerInitRule::NewRule() const {
  return std::make_unique<outerCounterInInnerInitRule>();
}

void outerCounterInInnerInitRule::VisitForStmt(const ast::ForStmt& node,
                                               analysis::RuleContext& ctx) {
  v8030ForInfo current{&node, controlVariablesOf(node, ctx)};
  examine(current, ctx);
  activeFors.push_back(std::move(current));
  analysis::ExecuteAfterNodeVisit(ctx, node, [this](const ast::ForStmt&, analysis::RuleContext&) {
    if (!activeFors.empty()) activeFors.pop_back();
  });
}

// examine decides about current, a loop nested in the top of activeFors.
// The tests that only stop the examination are made cheapest first: most
// inner loops start a counter of their own, which the comparison of the two
// counters tells before the nesting is counted or the block is read.
void outerCounterInInnerInitRule::examine(const v8030ForInfo& current, analysis::RuleContext& ctx) {
  if (activeFors.empty() || current.controlVariables.empty() || ctx.TypesInfo == nullptr) return;
  const v8030ForInfo& outer = activeFors.back();
  if (outer.controlVariables.size() != 1) return;
  const ast::Ident& counter = *current.controlVariables[0];
  const ast::Ident& outerCounter = *outer.controlVariables[0];
  if (!sameObject(counter, outerCounter, ctx)) return;
  if (utils::NestingLevel(current.node, ctx) != utils::NestingLevel(outer.node, ctx) + 1) return;
  if (isExceptional(*current.node, counter, ctx) || current.node->Body == nullptr) return;
  std::vector<const ast::Ident*> indexes = indexIdentifiers(*current.node->Body, counter, ctx);
  if (indexes.empty() || !reported.insert(&counter).second) return;
  ctx.AddWarning(analysis::NewWarningAtNodes(*this, {&counter, &outerCounter},
                                             message(counter.Name, indexes[0]->Name), kLevel)
                     .WithCwe(kCwe)
                     .Build());
}

std::unique_ptr<analysis::Rule> NewV8030Rule() {
  return std::make_unique<outerCounterInInnerInitRule>();
}

}  // namespace quarlo::rules
