#include "analyzer/rules/V8014/V8014.h"

#include <cstdint>

#include "analyzer/utils/modified_between.h"
#include "analyzer/utils/nodes_equal.h"
#include "analyzer/utils/package_level.h"
#include "analyzer/utils/tree_search.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;

constexpr int kLevel = 1;
constexpr uint32_t kCwe = 561;
constexpr const char* kMessage =
    "Two 'if' statements have identical conditions. The first 'if' statement contains function "
    "return, making the second 'if' redundant, or the code contains a logical error.";

// What may change the condition between the two ifs: besides assignments,
// calls that may reach its variables, locks and waits (another goroutine
// may have run) and calls of plain functions, which may write package
// state or captured variables.
constexpr unsigned kModificationOptions =
    utils::MethodCallOnTarget | utils::MethodCallOnTargetSelector | utils::TargetAsArgument |
    utils::LockOrWaitCall | utils::PlainFunctionCall | utils::FunctionValueArgument;

// containsGoto reports whether a goto occurs anywhere under n: control may
// then come back above the second if with other values.
bool containsGoto(const ast::Node* n) {
  bool found = false;
  ast::Preorder(n, [&found](const ast::Node* child) {
    const auto* branch = ast::As<ast::BranchStmt>(child);
    if (branch != nullptr && branch->Tok == gomodel::token::Token::GOTO) found = true;
  });
  return found;
}

bool endsWithReturn(const ast::BlockStmt* body) {
  return body != nullptr && !body->List.empty() && ast::Is<ast::ReturnStmt>(body->List.back());
}

// inGoroutineLiteral reports whether n runs in a goroutine started as
// go func() {...}(), where other goroutines may change the condition at any
// moment.
bool inGoroutineLiteral(const ast::Node& n, const analysis::RuleContext& ctx) {
  const auto* goStmt = utils::UpTo<ast::GoStmt>(ctx.Parents, &n);
  return goStmt != nullptr && goStmt->Call != nullptr && ast::Is<ast::FuncLit>(goStmt->Call->Fun);
}

}  // namespace

std::unique_ptr<analysis::Rule> conditionAfterReturnRule::NewRule() const {
  return std::make_unique<conditionAfterReturnRule>();
}

void conditionAfterReturnRule::VisitBlockStmt(const ast::BlockStmt& block,
                                              analysis::RuleContext& ctx) {
  std::vector<ConditionInfo> remembered;
  for (size_t i = 0; i < block.List.size(); ++i) {
    const auto* ifStmt = ast::As<ast::IfStmt>(block.List[i]);
    if (ifStmt == nullptr || ifStmt->Cond == nullptr) continue;
    if (containsGoto(ifStmt->Body)) continue;
    if (utils::MentionsPackageLevelObject(ifStmt->Cond, ctx.TypesInfo)) continue;
    checkIf(*ifStmt, remembered, ctx);
    if (endsWithReturn(ifStmt->Body)) remembered.push_back({ifStmt->Cond, ifStmt->If, i});
  }
}

void conditionAfterReturnRule::checkIf(const ast::IfStmt& ifStmt,
                                       const std::vector<ConditionInfo>& remembered,
                                       analysis::RuleContext& ctx) const {
  for (const ConditionInfo& earlier : remembered) {
    if (!utils::NodesEqualConsiderSameObject(ifStmt.Cond, earlier.Expr, ctx.TypesInfo)) continue;
    if (utils::ExprHasCall(ifStmt.Cond) || inGoroutineLiteral(ifStmt, ctx)) return;
    if (!utils::IsModifiedBetween(*ifStmt.Cond, *earlier.Expr, ifStmt, ctx, kModificationOptions)) {
      report(*earlier.Expr, *ifStmt.Cond, ctx);
    }
    return;
  }
}

void conditionAfterReturnRule::report(const ast::Expr& first, const ast::Expr& second,
                                      analysis::RuleContext& ctx) const {
  ctx.AddWarning(analysis::NewWarningAtNodes(*this, {&first, &second}, kMessage, kLevel)
                     .WithCwe(kCwe)
                     .Build());
}

std::unique_ptr<analysis::Rule> NewV8014Rule() {
  return std::make_unique<conditionAfterReturnRule>();
}

}  // namespace quarlo::rules
