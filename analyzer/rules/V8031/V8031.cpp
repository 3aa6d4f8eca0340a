/*
 * Warns when a value that is not a map is indexed by a call of the built-in len on that same
 * value, as in s[len(s)]. VisitIndexExpr first drops map operands by their type, then lenCallOf
 * requires the index to resolve, through the type information, to the built-in len applied to an
 * expression equal to the operand. The warning carries a short message, a verbose one quoting the
 * actual call, a CWE chosen by the parent node, and the security tag. Without type information
 * nothing is reported.
 */
#include "analyzer/rules/V8031/V8031.h"

#include <string>

#include "analyzer/analysis/warning_builder.h"
#include "analyzer/utils/node_text.h"
#include "analyzer/utils/nodes_equal.h"
#include "gomodel/types/composite.h"
#include "gomodel/types/info.h"
#include "gomodel/types/object.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
namespace types = gomodel::types;

constexpr int kLevel = 1;
constexpr unsigned kCweWrite = 787;  // the element is assigned
constexpr unsigned kCweOffByOne = 193;
constexpr const char* kSecurityTag = "SEC-BUF-OVERFLOW";
constexpr const char* kMessage =
    "Using the call of the 'len' function as index will cause off-by-one error. Consider using "
    "'len - 1' instead.";

// A map is skipped because m[len(m)] is an ordinary key lookup, not an out-of-range index.
bool isMap(const ast::Expr* e, const types::Info* info) {
  if (info == nullptr) return false;
  const types::Type* t = info->TypeOf(e);
  return t != nullptr && types::Is<types::Map>(t->Underlying());
}

// lenCallOf returns index when it is a call of the built-in len whose first
// argument is the very value x, else nullptr.
const ast::CallExpr* lenCallOf(const ast::Expr* index, const ast::Expr* x,
                               const types::Info* info) {
  const auto* call = ast::As<ast::CallExpr>(index);
  if (call == nullptr || call->Args.empty() || info == nullptr) return nullptr;
  const auto* fun = ast::As<ast::Ident>(call->Fun);
  if (fun == nullptr) return nullptr;
  // The callee must resolve to the built-in itself, so a local function that happens to be named
  // len is not matched.
  const auto* builtin = types::As<types::Builtin>(info->ObjectOf(fun));
  if (builtin == nullptr || builtin->Which() != types::BuiltinId::Len) return nullptr;
  // The comparison goes by object, so s[len(t)] does not match even when t and s are spelled
  // alike.
  if (!utils::NodesEqualConsiderSameObject(call->Args[0], x, info)) return nullptr;
  return call;
}

}  // namespace

std::unique_ptr<analysis::Rule> lenAsIndexRule::NewRule() const {
  return std::make_unique<lenAsIndexRule>();
}

void lenAsIndexRule::VisitIndexExpr(const ast::IndexExpr& node, analysis::RuleContext& ctx) {
  if (isMap(node.X, ctx.TypesInfo)) return;
  const ast::CallExpr* call = lenCallOf(node.Index, node.X, ctx.TypesInfo);
  if (call == nullptr) return;
  std::string verbose =
      "Using the call of the 'len' function as index will cause off-by-one error. Consider using "
      "'" +
      utils::ExprToString(call, ctx.Fset) + " - 1' instead.";
  // Only the direct parent is tested, and either side of the assignment counts; an index
  // expression nested deeper gets CWE 193.
  bool written = ast::Is<ast::AssignStmt>(ctx.Parent(node));
  ctx.AddWarning(analysis::NewWarningAtNode(*this, node, kMessage, kLevel)
                     .WithVerbose(std::move(verbose))
                     .WithCwe(written ? kCweWrite : kCweOffByOne)
                     .WithSecurityTags({kSecurityTag})
                     .Build());
}

std::unique_ptr<analysis::Rule> NewV8031Rule() { return std::make_unique<lenAsIndexRule>(); }

}  // namespace quarlo::rules
