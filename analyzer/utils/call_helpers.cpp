/*
 * Resolves what a Go call expression calls, using its syntax and the checker's Info: the callee's
 * written name, the object it denotes, and a package, receiver, name and kind record. Each
 * function looks only at the callee expression, either a bare identifier or a selector; any other
 * callee form gives empty text, nullptr or nullopt. For a selector, the recorded selection is
 * tried first, then the object of the selected identifier. typeShortName supplies the receiver
 * part of the full name, and GetFuncReceiver works on declarations rather than calls.
 */
#include "analyzer/utils/call_helpers.h"

#include "gomodel/types/basic.h"
#include "gomodel/types/composite.h"
#include "gomodel/types/named.h"
#include "gomodel/types/object.h"
#include "gomodel/types/package.h"

namespace quarlo::utils {
namespace {

namespace ast = gomodel::ast;
namespace types = gomodel::types;

// An object with no package gives empty text, as for the methods of the predeclared error type
// (err.Error() in the tests).
std::string pathOf(const types::Object& obj) {
  return obj.Pkg() == nullptr ? "" : std::string(obj.Pkg()->Path());
}

// nullptr when the checker recorded no selection for sel; callers then fall back to the selected
// identifier's own object.
const types::Selection* selectionOf(const ast::SelectorExpr& sel, const types::Info& info) {
  auto it = info.Selections.find(&sel);
  return it == info.Selections.end() ? nullptr : it->second;
}

}  // namespace

std::string_view GetCallName(const ast::CallExpr* callexpr) {
  if (callexpr == nullptr) return "";
  if (const auto* id = ast::As<ast::Ident>(callexpr->Fun)) return id->Name;
  if (const auto* sel = ast::As<ast::SelectorExpr>(callexpr->Fun)) {
    return sel->Sel == nullptr ? "" : sel->Sel->Name;
  }
  return "";
}

const types::Object* GetCallType(const ast::CallExpr* call, const types::Info* info) {
  if (call == nullptr || info == nullptr) return nullptr;
  // A bare identifier's object may be a built-in, a function, or a type name for a conversion such
  // as int(3).
  if (const auto* id = ast::As<ast::Ident>(call->Fun)) return info->ObjectOf(id);
  if (const auto* sel = ast::As<ast::SelectorExpr>(call->Fun)) {
    if (const types::Selection* s = selectionOf(*sel, *info)) return s->Obj();
    // With no recorded selection, as for fmt.Println in the tests, the selected identifier's
    // object is used.
    return sel->Sel == nullptr ? nullptr : info->ObjectOf(sel->Sel);
  }
  return nullptr;
}

std::optional<CallFullName> GetCallFullName(const types::Info* info, const ast::CallExpr* call) {
  if (call == nullptr || info == nullptr) return std::nullopt;
  // A bare identifier resolves only when it is a built-in, so foo() and int(3) give nullopt.
  if (const auto* id = ast::As<ast::Ident>(call->Fun)) {
    const auto* builtin = types::As<types::Builtin>(info->ObjectOf(id));
    if (builtin == nullptr) return std::nullopt;
    return CallFullName{"builtin", "", std::string(builtin->Name()), "function"};
  }
  const auto* sel = ast::As<ast::SelectorExpr>(call->Fun);
  if (sel == nullptr || sel->Sel == nullptr) return std::nullopt;
  // Package comes from the selected object and Receiver from the selection's receiver type, so
  // st.String() gives fmt and Stringer.
  if (const types::Selection* s = selectionOf(*sel, *info)) {
    if (s->Obj() == nullptr) return std::nullopt;
    return CallFullName{pathOf(*s->Obj()), typeShortName(s->Recv()), std::string(s->Obj()->Name()),
                        "method"};
  }
  // Otherwise the selected name's recorded use decides, always with Kind function and no receiver,
  // e.g. unsafe.Sizeof.
  auto use = info->Uses.find(sel->Sel);
  if (use == info->Uses.end() || use->second == nullptr) return std::nullopt;
  return CallFullName{pathOf(*use->second), "", std::string(use->second->Name()), "function"};
}

std::string typeShortName(const types::Type* t) {
  // Pointer chains end at a named or literal type in any graph the checker
  // builds; the bound guards against a corrupt one.
  for (int depth = 0; depth < 1000 && t != nullptr; ++depth) {
    // Every pointer level is peeled, so *T and **T both give T's name.
    if (const auto* ptr = types::As<types::Pointer>(t)) {
      t = ptr->Elem();
      continue;
    }
    if (const auto* named = types::As<types::Named>(t)) {
      // Origin is taken before the name, so an instantiated generic type gives its declared name
      // without type arguments (g.Get() gives G).
      const types::TypeName* obj = named->Origin()->Obj();
      return obj == nullptr ? "" : std::string(obj->Name());
    }
    if (const auto* basic = types::As<types::Basic>(t)) return std::string(basic->Name());
    // Slices, maps, unnamed structs and every other type that is neither named nor basic give
    // empty text.
    return "";
  }
  return "";
}

const ast::Ident* GetFuncReceiver(const ast::FuncDecl* funcDecl) {
  if (funcDecl == nullptr || funcDecl->Recv == nullptr || funcDecl->Recv->List.empty()) {
    return nullptr;
  }
  // Only the first receiver field and its first name are read.
  const ast::Field* field = funcDecl->Recv->List.front();
  // An unnamed receiver such as (T) has no names and gives nullptr; a blank _ is still returned as
  // an identifier.
  if (field == nullptr || field->Names.empty()) return nullptr;
  return field->Names.front();
}

bool IsComparableCallName(std::string_view name) { return name == "len" || name == "cap"; }

}  // namespace quarlo::utils
