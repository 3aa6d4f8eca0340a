// What the type checker found out about a package's syntax (types.Info).
#pragma once

#include <cstdint>
#include <string_view>

#include "gomodel/ast/ast.h"
#include "gomodel/types/constant/value.h"
#include "gomodel/types/node_map.h"
#include "gomodel/types/object.h"
#include "gomodel/types/scope.h"
#include "gomodel/types/selection.h"
#include "gomodel/types/type.h"
#include "gomodel/types/type_and_value_map.h"

namespace quarlo::gomodel::types {

// Instance is the instantiation of a generic type or function named by an
// identifier (types.Instance).
struct Instance {
  TypeList TypeArgs;
  const types::Type* Type = nullptr;
};

// Info holds the type checker's findings for the files of one package,
// keyed by their syntax nodes (types.Info). A Defs, Uses or Implicits entry
// may hold nullptr where go/types records a nil object (the package name of
// a package clause, the symbolic variable of a type switch).
struct Info {
  TypeAndValueMap Types;
  NodeMap<const ast::Ident*, const Object*> Defs;
  NodeMap<const ast::Ident*, const Object*> Uses;
  NodeMap<const ast::Node*, const Object*> Implicits;
  NodeMap<const ast::SelectorExpr*, const Selection*> Selections;
  NodeMap<const ast::Node*, const Scope*> Scopes;
  NodeMap<const ast::Ident*, Instance> Instances;
  NodeMap<const ast::File*, std::string_view> FileVersions;

  // TypeOf is the type of e: its Types entry, or for an identifier the type
  // of the object it defines or uses; nullptr when unknown.
  const types::Type* TypeOf(const ast::Expr* e) const;
  // ObjectOf is the object id defines or uses, or nullptr.
  const Object* ObjectOf(const ast::Ident* id) const;
  // PkgNameOf is the package name an import spec declares, or nullptr.
  const PkgName* PkgNameOf(const ast::ImportSpec* spec) const;
};

}  // namespace quarlo::gomodel::types
