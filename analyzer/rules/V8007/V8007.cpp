#include "analyzer/rules/V8007/V8007.h"

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/warning_builder.h"
#include "analyzer/utils/nodes_equal.h"
#include "analyzer/utils/tree_search.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;

constexpr char kMessage[] =
    "Calling the 'recover' function inside the anonymous function that is not deferred will not "
    "recover execution from panic.";
constexpr int kLevel = 1;

// recoverCallee returns the callee of call when it is an identifier named
// recover. The name decides, as it does for the reader of the code.
const ast::Ident* recoverCallee(const ast::CallExpr& call) {
  const auto* id = ast::As<ast::Ident>(call.Fun);
  return id != nullptr && id->Name == "recover" ? id : nullptr;
}

// callsRecover reports whether a call of recover occurs anywhere under body.
bool callsRecover(const ast::BlockStmt* body) {
  bool found = false;
  ast::Inspect(body, [&found](const ast::Node* n) {
    if (found) return false;
    const auto* call = ast::As<ast::CallExpr>(n);
    found = call != nullptr && recoverCallee(*call) != nullptr;
    return !found;
  });
  return found;
}

// bareRecover walks body in source order and returns the identifier of the
// last call of recover that no later deferred literal makes up for: a
// deferred literal that calls recover clears what the bare calls before it
// set, and a bare call after it sets it again. nullptr when none is left.
const ast::Ident* bareRecover(const ast::BlockStmt* body) {
  const ast::Ident* last = nullptr;
  ast::Inspect(body, [&last](const ast::Node* n) {
    if (const auto* deferred = ast::As<ast::DeferStmt>(n)) {
      const ast::CallExpr* call = deferred->Call;
      const auto* lit = call == nullptr ? nullptr : ast::As<ast::FuncLit>(call->Fun);
      if (lit == nullptr) return true;  // defer recover() does not recover either
      if (callsRecover(lit->Body)) last = nullptr;
      return false;
    }
    const auto* call = ast::As<ast::CallExpr>(n);
    const ast::Ident* callee = call == nullptr ? nullptr : recoverCallee(*call);
    if (callee == nullptr) return true;
    last = callee;
    return false;
  });
  return last;
}

}  // namespace

std::unique_ptr<analysis::Rule> recoverNotDeferredRule::NewRule() const {
  return std::make_unique<recoverNotDeferredRule>();
}

void recoverNotDeferredRule::VisitExprStmt(const ast::ExprStmt& node, analysis::RuleContext& ctx) {
  const auto* call = ast::As<ast::CallExpr>(node.X);
  const auto* lit = call == nullptr ? nullptr : ast::As<ast::FuncLit>(call->Fun);
  if (lit == nullptr) return;
  const auto* decl = utils::UpTo<ast::FuncDecl>(ctx.Parents, lit);
  if (decl == nullptr || decl->Body == nullptr) return;
  // The function's last statement is left alone, and so is any statement
  // written exactly as it is.
  const ast::BlockStmt& body = *decl->Body;
  if (!body.List.empty() && utils::NodesEqual(&node, body.List.back(), ctx.TypesInfo)) return;
  const ast::Ident* recover = bareRecover(lit->Body);
  if (recover == nullptr) return;
  ctx.AddWarning(analysis::NewWarningAtNodes(*this, {&node, recover}, kMessage, kLevel).Build());
}

std::unique_ptr<analysis::Rule> NewV8007Rule() {
  return std::make_unique<recoverNotDeferredRule>();
}

}  // namespace quarlo::rules
