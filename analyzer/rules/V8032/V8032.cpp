#include "analyzer/rules/V8032/V8032.h"

#include <string>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/warning_builder.h"
#include "analyzer/rules/V8032/pure_stdlib.h"
#include "gomodel/types/composite.h"
#include "gomodel/types/info.h"
#include "gomodel/types/object.h"
#include "gomodel/types/signature.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
namespace types = gomodel::types;

constexpr char kMessage[] = "The return value of the function is required to be used.";
constexpr int kLevel = 2;
constexpr unsigned kCwe = 252;

// isBlockStatement reports whether call is a statement of its own directly in
// a block. Statements of case clauses and labelled statements are not.
bool isBlockStatement(const ast::CallExpr& call, const analysis::RuleContext& ctx) {
  const ast::Node* stmt = ctx.Parent(call);
  if (!ast::Is<ast::ExprStmt>(stmt)) return false;
  return ast::Is<ast::BlockStmt>(ctx.Parent(*stmt));
}

// calledFunc is the function or method that a selector callee names.
const types::Func* calledFunc(const ast::CallExpr& call, const types::Info* info) {
  const auto* sel = ast::As<ast::SelectorExpr>(call.Fun);
  if (sel == nullptr || sel->Sel == nullptr || info == nullptr) return nullptr;
  return types::As<types::Func>(info->ObjectOf(sel->Sel));
}

// hasResults reports whether fn returns anything: the set also names a
// function that only writes (net/http.Error), whose call as a statement
// throws nothing away.
bool hasResults(const types::Func& fn) {
  const types::Signature* sig = fn.Signature();
  return sig == nullptr || (sig->Results() != nullptr && sig->Results()->Len() > 0);
}

}  // namespace

std::unique_ptr<analysis::Rule> discardedPureResultRule::NewRule() const {
  return std::make_unique<discardedPureResultRule>();
}

void discardedPureResultRule::VisitCallExpr(const ast::CallExpr& node, analysis::RuleContext& ctx) {
  if (!isBlockStatement(node, ctx)) return;
  const types::Func* callee = calledFunc(node, ctx.TypesInfo);
  if (callee == nullptr || !pureStdlib().contains(callee->FullName())) return;
  if (!hasResults(*callee)) return;
  std::string detailed = "The return value of the '" + std::string(callee->Name()) +
                         "' function is required to be used.";
  ctx.AddWarning(analysis::NewWarningAtNode(*this, node, kMessage, kLevel)
                     .WithVerbose(detailed)
                     .WithCwe(kCwe)
                     .Build());
}

std::unique_ptr<analysis::Rule> NewV8032Rule() {
  return std::make_unique<discardedPureResultRule>();
}

}  // namespace quarlo::rules
