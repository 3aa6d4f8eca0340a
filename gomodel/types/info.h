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

namespace quarlo::gomodel::types {

// TypeAndValue is the type, mode and constant value of an expression
// (types.TypeAndValue). The mode is kept as the answers of go/types'
// predicates.
class TypeAndValue {
 public:
  // The bits of Mode.
  enum : uint8_t {
    kVoid = 1 << 0,
    kType = 1 << 1,
    kBuiltin = 1 << 2,
    kValue = 1 << 3,
    kNil = 1 << 4,
    kAddressable = 1 << 5,
    kAssignable = 1 << 6,
    kHasOk = 1 << 7,
  };

  TypeAndValue() = default;
  TypeAndValue(uint8_t mode, const types::Type* type, const constant::Value* value)
      : mode_(mode), type_(type), value_(value) {}

  const types::Type* Type() const { return type_; }
  // Value is the constant value of a constant expression, else nullptr.
  const constant::Value* Value() const { return value_; }
  uint8_t Mode() const { return mode_; }

  // IsVoid: a call of a function without results.
  bool IsVoid() const { return (mode_ & kVoid) != 0; }
  // IsType: the expression denotes a type.
  bool IsType() const { return (mode_ & kType) != 0; }
  // IsBuiltin: a built-in function (only as the function of a call).
  bool IsBuiltin() const { return (mode_ & kBuiltin) != 0; }
  // IsValue: the expression is a value (constants included).
  bool IsValue() const { return (mode_ & kValue) != 0; }
  // IsNil: the predeclared nil (or an untyped nil value).
  bool IsNil() const { return (mode_ & kNil) != 0; }
  // Addressable: the expression may be the operand of &.
  bool Addressable() const { return (mode_ & kAddressable) != 0; }
  // Assignable: the expression may be assigned to (addressable or a map
  // index expression).
  bool Assignable() const { return (mode_ & kAssignable) != 0; }
  // HasOk: the expression may be used on the right of a comma-ok assignment.
  bool HasOk() const { return (mode_ & kHasOk) != 0; }

 private:
  uint8_t mode_ = 0;
  const types::Type* type_ = nullptr;
  const constant::Value* value_ = nullptr;
};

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
  NodeMap<const ast::Expr*, TypeAndValue> Types;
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
