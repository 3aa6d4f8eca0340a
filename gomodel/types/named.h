// Declared types: defined types (types.Named), aliases (types.Alias) and
// type parameters (types.TypeParam).
#pragma once

#include <cstdint>
#include <span>

#include "gomodel/types/type.h"

namespace quarlo::gomodel::types {

class Func;
class TypeName;

// Named is a defined type, generic, instantiated or neither (types.Named).
class Named final : public Type {
 public:
  static constexpr TypeKind kKind = TypeKind::Named;
  Named() : Type(kKind) {}

  // Obj is the type name that declares the type (for an instance, the one of
  // its origin).
  const TypeName* Obj() const { return obj_; }
  // Origin is the generic type an instance was made from, else the type.
  const Named* Origin() const { return origin_ != nullptr ? origin_ : this; }
  TypeList TypeArgs() const { return typeArgs_; }
  TypeParamList TypeParams() const { return typeParams_; }
  // NumMethods and Method are the methods declared with the type as their
  // receiver base type, in source order (for an instance: instantiated).
  int NumMethods() const { return static_cast<int>(methods_.size()); }
  const Func* Method(int i) const { return methods_[i]; }
  std::span<const Func* const> Methods() const { return methods_; }
  const Type* DeclaredUnderlying() const { return underlying_; }

  // SetOrigin takes nullptr for a type that is its own origin.
  void Set(const TypeName* obj, const Named* origin, TypeList typeArgs, TypeParamList typeParams,
           const Type* underlying) {
    obj_ = obj;
    origin_ = origin;
    typeArgs_ = typeArgs;
    typeParams_ = typeParams;
    underlying_ = underlying;
  }
  void SetMethods(std::span<const Func* const> methods) { methods_ = methods; }

 private:
  const TypeName* obj_ = nullptr;
  const Named* origin_ = nullptr;
  TypeList typeArgs_;
  TypeParamList typeParams_;
  const Type* underlying_ = nullptr;
  std::span<const Func* const> methods_;
};

// Alias is a type declared by type A = R (types.Alias), possibly generic
// (type A[P any] = R) or an instance of one.
class Alias final : public Type {
 public:
  static constexpr TypeKind kKind = TypeKind::Alias;
  Alias() : Type(kKind) {}

  const TypeName* Obj() const { return obj_; }
  const Alias* Origin() const { return origin_ != nullptr ? origin_ : this; }
  // Rhs is the type on the right of the declaration (for an instance, with
  // the type arguments substituted), which may itself be an alias.
  const Type* Rhs() const { return rhs_; }
  TypeParamList TypeParams() const { return typeParams_; }
  TypeList TypeArgs() const { return typeArgs_; }

  void Set(const TypeName* obj, const Alias* origin, TypeParamList typeParams, TypeList typeArgs,
           const Type* rhs) {
    obj_ = obj;
    origin_ = origin;
    typeParams_ = typeParams;
    typeArgs_ = typeArgs;
    rhs_ = rhs;
  }

 private:
  const TypeName* obj_ = nullptr;
  const Alias* origin_ = nullptr;
  TypeParamList typeParams_;
  TypeList typeArgs_;
  const Type* rhs_ = nullptr;
};

// Unalias follows the alias chain from t to the first type that is not an
// Alias (types.Unalias). It returns nullptr for nullptr, and for a chain
// that never ends (only possible in a corrupt graph).
const Type* Unalias(const Type* t);

// TypeParam is a type parameter of a generic type or function
// (types.TypeParam).
class TypeParam final : public Type {
 public:
  static constexpr TypeKind kKind = TypeKind::TypeParam;
  TypeParam() : Type(kKind) {}

  const TypeName* Obj() const { return obj_; }
  // Index is the parameter's place in its list.
  int Index() const { return index_; }
  // Constraint is the constraint as declared (an interface, possibly
  // implicit, or a Named interface).
  const Type* Constraint() const { return constraint_; }

  void Set(const TypeName* obj, int index, const Type* constraint) {
    obj_ = obj;
    index_ = index;
    constraint_ = constraint;
  }

 private:
  const TypeName* obj_ = nullptr;
  int index_ = 0;
  const Type* constraint_ = nullptr;
};

}  // namespace quarlo::gomodel::types
