// Questions about types: identity, comparability, the kinds of basic types
// and whether a type is an interface (the predicates of go/types).
#pragma once

#include <string_view>

#include "gomodel/types/type.h"

namespace quarlo::gomodel::types {

class Object;
class Package;

// Identical reports whether x and y are identical types (types.Identical).
// Receivers of signatures are ignored; type parameters of generic
// signatures are matched by position.
bool Identical(const Type* x, const Type* y);

// IdenticalIgnoreTags is Identical without comparing struct tags.
bool IdenticalIgnoreTags(const Type* x, const Type* y);

// Comparable reports whether values of type t can be compared with ==
// (types.Comparable); interfaces are, type parameters only if every type of
// their type set is.
bool Comparable(const Type* t);

// StrictlyComparable reports whether t is comparable without counting
// interfaces, which may hold incomparable dynamic values.
bool StrictlyComparable(const Type* t);

// IsInterface reports whether t is an interface type, type parameters
// included (types.IsInterface).
bool IsInterface(const Type* t);

// The basic-type predicates: whether t's underlying type is a basic type
// with the property. For a type parameter they hold when they hold for the
// underlying type of every term of its type set.
bool IsBoolean(const Type* t);
bool IsInteger(const Type* t);
bool IsUnsigned(const Type* t);
bool IsFloat(const Type* t);
bool IsComplex(const Type* t);
bool IsNumeric(const Type* t);
bool IsString(const Type* t);
bool IsIntegerOrFloat(const Type* t);
bool IsConstType(const Type* t);
// IsUntyped reports whether t is an untyped basic type (never true for a
// type parameter).
bool IsUntyped(const Type* t);
// IsTyped is !IsUntyped.
bool IsTyped(const Type* t);
// IsValid reports whether t is not the invalid type.
bool IsValid(const Type* t);

// HasName reports whether t is a predeclared, defined or type parameter
// type (aliases are looked through).
bool HasName(const Type* t);

// HasNil reports whether nil can be assigned to a variable of type t.
bool HasNil(const Type* t);

// Default is the default type of an untyped type (int for untyped int and
// so on), t itself for any other type.
const Type* Default(const Type* t);

// SameId reports whether obj's name is name and, for an unexported name,
// obj belongs to a package with pkg's path.
bool SameId(const Object* obj, const Package* pkg, std::string_view name);

}  // namespace quarlo::gomodel::types
