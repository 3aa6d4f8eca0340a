// The base of every type (types.Type) and the lists that types are made of.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace quarlo::gomodel::types {

class TypeParam;

// TypeKind says which class of this package a Type is.
enum class TypeKind : uint8_t {
  Basic = 1,
  Pointer,
  Slice,
  Array,
  Map,
  Chan,
  Struct,
  Tuple,
  Signature,
  Interface,
  Named,
  TypeParam,
  Union,
  Alias,
};

// Type is a Go type (types.Type). Types live in the arena of the module that
// loaded them (or in the universe's) and are immutable once built; use As<T>
// to go from a Type to its class.
class Type {
 public:
  Type(const Type&) = delete;
  Type& operator=(const Type&) = delete;

  TypeKind kind() const { return kind_; }

  // Underlying is the underlying type (Type.Underlying): the type itself for
  // type literals and basic types, the declared underlying type of a Named,
  // the constraint interface of a TypeParam, the underlying type of the
  // aliased type of an Alias.
  const Type* Underlying() const;

  // String is TypeString(this) with package paths in full.
  std::string String() const;

 protected:
  explicit Type(TypeKind kind) : kind_(kind) {}

 private:
  TypeKind kind_;
};

// As returns t as a T, or nullptr when t is nullptr or of another class: the
// counterpart of Go's t.(*types.T) with ok. Aliases are not looked through.
template <typename T>
const T* As(const Type* t) {
  return t != nullptr && t->kind() == T::kKind ? static_cast<const T*>(t) : nullptr;
}

// Is reports whether t is a non-nil T.
template <typename T>
bool Is(const Type* t) {
  return As<T>(t) != nullptr;
}

// TypeList is a list of types, such as type arguments (types.TypeList).
using TypeList = std::span<const Type* const>;

// TypeParamList is a list of type parameters (types.TypeParamList).
using TypeParamList = std::span<const TypeParam* const>;

}  // namespace quarlo::gomodel::types
