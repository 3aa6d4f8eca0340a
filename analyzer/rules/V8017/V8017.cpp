#include "analyzer/rules/V8017/V8017.h"

#include <set>
#include <string>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/warning_builder.h"
#include "analyzer/utils/idents.h"
#include "analyzer/utils/modified_between.h"
#include "analyzer/utils/node_positions.h"
#include "analyzer/utils/nodes_equal.h"
#include "analyzer/utils/package_level.h"
#include "analyzer/utils/tree_search.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
using Names = std::set<std::string>;

constexpr char kMessage[] = "The conditions of two adjacent 'if' statements are equivalent.";
constexpr int kLevel = 2;
constexpr unsigned kModificationOptions =
    utils::MethodCallOnTarget | utils::MethodCallOnTargetSelector | utils::TargetAsArgument |
    utils::PlainFunctionCall | utils::FunctionValueArgument;

bool namedIn(const ast::Expr* expr, const Names& names) {
  const auto* id = ast::As<ast::Ident>(expr);
  return id != nullptr && names.contains(std::string(id->Name));
}

// initChangesCondition reports whether the init statement of an if assigns
// or steps a name that its condition reads.
bool initChangesCondition(const ast::IfStmt& stmt) {
  Names names = utils::CollectIdentNames(stmt.Cond);
  if (const auto* assign = ast::As<ast::AssignStmt>(stmt.Init)) {
    for (const ast::Expr* lhs : assign->Lhs) {
      if (namedIn(lhs, names)) return true;
    }
  }
  const auto* step = ast::As<ast::IncDecStmt>(stmt.Init);
  return step != nullptr && namedIn(step->X, names);
}

// selectorBase is the identifier at the root of a chain of selectors
// (s of s.a.b), or nullptr when the root is another expression.
const ast::Ident* selectorBase(const ast::SelectorExpr& sel) {
  const ast::Expr* x = sel.X;
  while (const auto* inner = ast::As<ast::SelectorExpr>(x)) x = inner->X;
  return ast::As<ast::Ident>(x);
}

bool assignsTo(const ast::Expr* lhs, const Names& names) {
  if (namedIn(lhs, names)) return true;
  const auto* sel = ast::As<ast::SelectorExpr>(lhs);
  if (sel == nullptr) return false;
  const ast::Ident* base = selectorBase(*sel);
  return base != nullptr && names.contains(std::string(base->Name));
}

// assignsAnyName looks at every assignment under block, function literals
// included, by name alone: a shadowing variable of the same name counts too.
bool assignsAnyName(const ast::BlockStmt& block, const Names& names) {
  bool found = false;
  ast::Inspect(&block, [&](const ast::Node* n) {
    if (found) return false;
    if (const auto* assign = ast::As<ast::AssignStmt>(n)) {
      for (const ast::Expr* lhs : assign->Lhs) found = found || assignsTo(lhs, names);
    }
    return !found;
  });
  return found;
}

bool isPanicCall(const ast::Stmt* stmt) {
  const auto* expr = ast::As<ast::ExprStmt>(stmt);
  const auto* call = expr == nullptr ? nullptr : ast::As<ast::CallExpr>(expr->X);
  const auto* callee = call == nullptr ? nullptr : ast::As<ast::Ident>(call->Fun);
  return callee != nullptr && callee->Name == "panic";
}

// leavesTheFlow reports whether block itself (not a nested block) holds a
// return, a branch statement or a panic, after which the second if may be
// reached in another state or not at all.
bool leavesTheFlow(const ast::BlockStmt& block) {
  for (const ast::Stmt* stmt : block.List) {
    if (ast::Is<ast::ReturnStmt>(stmt) || ast::Is<ast::BranchStmt>(stmt) || isPanicCall(stmt)) {
      return true;
    }
  }
  return false;
}

// firstMayChangeCondition reports whether the first if's body may change
// what its condition reads or may not fall through to the second if.
bool firstMayChangeCondition(const ast::IfStmt& first, const analysis::RuleContext& ctx) {
  const ast::BlockStmt* body = first.Body;
  if (body == nullptr) return true;
  return utils::IsModifiedBetween(*first.Cond, *body, *body, ctx, kModificationOptions) ||
         assignsAnyName(*body, utils::CollectIdentNames(first.Cond)) || leavesTheFlow(*body);
}

std::string detailedText(const ast::Expr& first, const ast::Expr& second,
                         const analysis::RuleContext& ctx) {
  return std::string(kMessage) +
         " Check lines: " + std::to_string(utils::GetLineNumber(&first, ctx.Fset)) + ", " +
         std::to_string(utils::GetLineNumber(&second, ctx.Fset)) + ".";
}

}  // namespace

std::unique_ptr<analysis::Rule> adjacentEqualConditionsRule::NewRule() const {
  return std::make_unique<adjacentEqualConditionsRule>();
}

void adjacentEqualConditionsRule::VisitBlockStmt(const ast::BlockStmt& node,
                                                 analysis::RuleContext& ctx) {
  for (size_t i = 0; i + 1 < node.List.size(); ++i) {
    const auto* first = ast::As<ast::IfStmt>(node.List[i]);
    const auto* second = ast::As<ast::IfStmt>(node.List[i + 1]);
    if (first == nullptr || second == nullptr) continue;
    checkPair(*first, *second, ctx);
  }
}

void adjacentEqualConditionsRule::checkPair(const ast::IfStmt& first, const ast::IfStmt& second,
                                            analysis::RuleContext& ctx) const {
  if (first.Else != nullptr || second.Else != nullptr) return;
  if (first.Cond == nullptr || second.Cond == nullptr) return;
  if (!utils::NodesEqualConsiderSameObject(first.Cond, second.Cond, ctx.TypesInfo)) return;
  if (utils::ExprHasCall(first.Cond) || initChangesCondition(second)) return;
  if (utils::MentionsPackageLevelObject(first.Cond, ctx.TypesInfo)) return;
  if (firstMayChangeCondition(first, ctx)) return;
  ctx.AddWarning(analysis::NewWarningAtNodes(*this, {first.Cond, second.Cond}, kMessage, kLevel)
                     .WithVerbose(detailedText(*first.Cond, *second.Cond, ctx))
                     .Build());
}

std::unique_ptr<analysis::Rule> NewV8017Rule() {
  return std::make_unique<adjacentEqualConditionsRule>();
}

}  // namespace quarlo::rules
