#include "analyzer/rules/V8020/V8020.h"

#include <cstdint>
#include <string>

#include "analyzer/utils/modified_between.h"
#include "analyzer/utils/node_positions.h"
#include "analyzer/utils/node_text.h"
#include "analyzer/utils/nodes_equal.h"
#include "analyzer/utils/tree_search.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;

constexpr uint32_t kCwe = 571;

// What may change the condition before the inner test: besides
// assignments, calls that may reach its variables, plain function calls,
// and the points where another goroutine may run (locks, waits, receives).
constexpr unsigned kModificationOptions =
    utils::MethodCallOnTarget | utils::MethodCallOnTargetSelector | utils::TargetAsArgument |
    utils::LockOrWaitCall | utils::PlainFunctionCall | utils::ChannelReceive;

bool isBoolConstantName(const ast::Expr* cond) {
  const auto* id = ast::As<ast::Ident>(cond);
  return id != nullptr && (id->Name == "true" || id->Name == "false");
}

// hasSideEffects reports whether evaluating cond may change something: a
// call, or an assignment (which an expression can only hold inside a
// function literal).
bool hasSideEffects(const ast::Expr* cond) {
  if (utils::ExprHasCall(cond)) return true;
  bool assigns = false;
  ast::Preorder(cond, [&assigns](const ast::Node* n) {
    if (ast::Is<ast::AssignStmt>(n)) assigns = true;
  });
  return assigns;
}

// isCheckable reports whether cond is a test whose repetition means
// something: present, not a constant spelled out, free of side effects.
bool isCheckable(const ast::Expr* cond) {
  return cond != nullptr && !isBoolConstantName(cond) && !hasSideEffects(cond);
}

const ast::Node* enclosingFor(const ast::Node& n, const analysis::RuleContext& ctx) {
  return utils::UpTo<ast::ForStmt>(ctx.Parents, &n);
}

const ast::Node* enclosingRange(const ast::Node& n, const analysis::RuleContext& ctx) {
  return utils::UpTo<ast::RangeStmt>(ctx.Parents, &n);
}

// sameLoops reports whether inner runs in the same innermost loops as outer.
bool sameLoops(const ast::Node& outer, const ast::Node& inner, const analysis::RuleContext& ctx) {
  return enclosingFor(outer, ctx) == enclosingFor(inner, ctx) &&
         enclosingRange(outer, ctx) == enclosingRange(inner, ctx);
}

// outermostLoopBetween returns the outermost for or range statement that
// encloses inner below branch, or nullptr when there is none.
const ast::Node* outermostLoopBetween(const ast::Node& branch, const ast::Node& inner,
                                      const analysis::RuleContext& ctx) {
  const ast::Node* loop = nullptr;
  const ast::Node* n = ctx.Parent(inner);
  for (size_t steps = 0; n != nullptr && n != &branch && steps <= ctx.Parents.size(); ++steps) {
    if (ast::Is<ast::ForStmt>(n) || ast::Is<ast::RangeStmt>(n)) loop = n;
    n = ctx.Parent(*n);
  }
  return loop;
}

// changedByLoopBetween reports whether a loop lying between branch and
// inner may change cond: an assignment after the inner test then reaches
// it in the next iteration, which the scan up to the inner test misses.
bool changedByLoopBetween(const ast::Expr& cond, const ast::Node& branch, const ast::Node& inner,
                          const analysis::RuleContext& ctx) {
  const ast::Node* loop = outermostLoopBetween(branch, inner, ctx);
  return loop != nullptr && utils::IsModifiedBetween(cond, *loop, *loop, ctx, kModificationOptions);
}

}  // namespace

std::unique_ptr<analysis::Rule> recurringCheckRule::NewRule() const {
  return std::make_unique<recurringCheckRule>();
}

void recurringCheckRule::VisitIfStmt(const ast::IfStmt& outer, analysis::RuleContext& ctx) {
  if (!isCheckable(outer.Cond)) return;
  if (outer.Body != nullptr) checkBranch(outer, *outer.Body, true, ctx);
  if (const auto* elseBlock = ast::As<ast::BlockStmt>(outer.Else)) {
    checkBranch(outer, *elseBlock, false, ctx);
  }
}

void recurringCheckRule::checkBranch(const ast::IfStmt& outer, const ast::BlockStmt& branch,
                                     bool inThen, analysis::RuleContext& ctx) const {
  ast::Inspect(&branch, [&](const ast::Node* n) {
    if (n == nullptr || ast::Is<ast::FuncLit>(n)) return false;
    const auto* inner = ast::As<ast::IfStmt>(n);
    if (inner == nullptr || !isRecurringCheck(outer, branch, *inner, inThen, ctx)) return true;
    bool first = inThen && !branch.List.empty() && branch.List.front() == inner;
    report(*outer.Cond, *inner->Cond, first ? 2 : 1, ctx);
    return false;
  });
}

bool recurringCheckRule::isRecurringCheck(const ast::IfStmt& outer, const ast::BlockStmt& branch,
                                          const ast::IfStmt& inner, bool inThen,
                                          const analysis::RuleContext& ctx) const {
  if (inThen && !sameLoops(outer, inner, ctx)) return false;
  if (!isCheckable(inner.Cond)) return false;
  if (!utils::NodesEqualConsiderSameObject(outer.Cond, inner.Cond, ctx.TypesInfo)) return false;
  if (utils::IsModifiedBetween(*outer.Cond, *outer.Cond, *inner.Cond, ctx, kModificationOptions)) {
    return false;
  }
  return inThen || !changedByLoopBetween(*outer.Cond, branch, inner, ctx);
}

void recurringCheckRule::report(const ast::Expr& outerCond, const ast::Expr& innerCond, int level,
                                analysis::RuleContext& ctx) const {
  std::string line = std::to_string(utils::GetLineNumber(&outerCond, ctx.Fset));
  std::string message =
      "Recurring check. This condition was already verified on line " + line + ".";
  std::string verbose = "Recurring check. The '" + utils::NodeToString(&outerCond, ctx.Fset) +
                        "' condition was already verified on line " + line + ".";
  ctx.AddWarning(analysis::NewWarningAtNodes(*this, {&outerCond, &innerCond}, message, level)
                     .WithVerbose(verbose)
                     .WithCwe(kCwe)
                     .Build());
}

std::unique_ptr<analysis::Rule> NewV8020Rule() { return std::make_unique<recurringCheckRule>(); }

}  // namespace quarlo::rules
