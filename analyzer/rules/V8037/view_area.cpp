/*
 * Resolves a name, possibly dotted, as the code at a call would see it. The scope is found from
 * the statements above the call, or from the enclosing declaration's function type. The name's
 * first part is looked up from that scope outwards, and each further part as a field or method of
 * the previous object's type. Without type information, or without a scope, nothing resolves.
 */
#include "analyzer/rules/V8037/view_area.h"

#include <string>
#include <vector>

#include "analyzer/utils/tree_search.h"
#include "gomodel/types/info.h"
#include "gomodel/types/lookup.h"
#include "gomodel/types/scope.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
namespace types = gomodel::types;

// scopeOf gives the scope that type checking recorded for a syntax node; a null node, or a node
// with no recorded scope, gives nullptr.
const types::Scope* scopeOf(const ast::Node* n, const types::Info& info) {
  if (n == nullptr) return nullptr;
  auto it = info.Scopes.find(n);
  return it == info.Scopes.end() ? nullptr : it->second;
}

template <typename T>
const types::Scope* enclosingScope(const ast::CallExpr& call, const analysis::RuleContext& ctx) {
  return scopeOf(utils::UpTo<T>(ctx.Parents, &call), *ctx.TypesInfo);
}

// scopeAround is the scope that call's names are looked up from: that of
// the nearest enclosing block; for a function body, whose scope belongs to
// the function type, the first of the enclosing statements that has a
// scope, and finally the enclosing declaration's function type.
const types::Scope* scopeAround(const ast::CallExpr& call, const analysis::RuleContext& ctx) {
  if (const types::Scope* s = enclosingScope<ast::BlockStmt>(call, ctx)) return s;
  if (const types::Scope* s = enclosingScope<ast::RangeStmt>(call, ctx)) return s;
  if (const types::Scope* s = enclosingScope<ast::ForStmt>(call, ctx)) return s;
  if (const types::Scope* s = enclosingScope<ast::CaseClause>(call, ctx)) return s;
  if (const types::Scope* s = enclosingScope<ast::SwitchStmt>(call, ctx)) return s;
  if (const types::Scope* s = enclosingScope<ast::TypeSwitchStmt>(call, ctx)) return s;
  if (const types::Scope* s = enclosingScope<ast::IfStmt>(call, ctx)) return s;
  if (const types::Scope* s = enclosingScope<ast::BlockStmt>(call, ctx)) return s;
  const auto* decl = utils::UpTo<ast::FuncDecl>(ctx.Parents, &call);
  // The function type of a declaration carries the scope of its parameters, which is used when no
  // statement above has a scope; a call outside any function declaration resolves nothing.
  return decl == nullptr ? nullptr : scopeOf(decl->Type, *ctx.TypesInfo);
}

// splitAtDots cuts at every dot and keeps empty parts, so it always yields at least one part:
// "x.pos.right" gives x, pos, right; "x" gives x; "a..b" gives a, "", b.
std::vector<std::string_view> splitAtDots(std::string_view name) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t dot = name.find('.', start);
    parts.push_back(name.substr(start, dot == std::string_view::npos ? dot : dot - start));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

}  // namespace

const types::Object* findVariableInCurrentViewArea(std::string_view name, const ast::CallExpr& call,
                                                   const analysis::RuleContext& ctx) {
  if (ctx.TypesInfo == nullptr) return nullptr;
  const types::Scope* scope = scopeAround(call, ctx);
  if (scope == nullptr) return nullptr;
  std::vector<std::string_view> parts = splitAtDots(name);
  // LookupParent returns a pair whose second member is the object; passing call's position
  // excludes objects declared after the call.
  const types::Object* obj = scope->LookupParent(parts[0], call.Pos()).second;
  for (size_t i = 1; i < parts.size() && obj != nullptr; ++i) {
    if (obj->Type() == nullptr) return nullptr;
    // Each later part is looked up as a field or method of the previous object's type, not
    // addressable, in that object's package. A part that misses yields a null Obj, which ends the
    // loop and returns nullptr.
    obj = types::LookupFieldOrMethod(obj->Type(), false, obj->Pkg(), parts[i]).Obj;
  }
  return obj;
}

}  // namespace quarlo::rules
