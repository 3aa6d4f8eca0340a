// Type sets of interfaces and constraints, and core types.
#pragma once

#include <span>

#include "gomodel/arena/arena.h"
#include "gomodel/types/interface.h"
#include "gomodel/types/type.h"

namespace quarlo::gomodel::types {

// ComputeTypeSets gives each interface of ifaces its type set, built from
// its methods and embedded elements as the Go language defines it:
// the intersection of the embedded elements' sets, a union being the union
// of its terms' sets. Embedded interfaces that have no set yet get theirs
// first; an interface that embeds itself (only in erroneous code) counts as
// unrestricted where it meets itself. The sets live in arena.
void ComputeTypeSets(std::span<Interface* const> ifaces, arena::Arena& arena);

// TypeSetOf is the type set of an interface or of a type parameter's
// constraint, or nullptr for other types (aliases are looked through).
const TypeSet* TypeSetOf(const Type* t);

// CoreType is the single underlying type of all types in t's type set, or
// nullptr when there is none: for a type that is not an interface, its
// underlying type; for a type set of channels that differ only in
// direction, the one restricted channel direction among them (or nullptr if
// both occur). An interface that is not restricted by type terms has no
// core type.
const Type* CoreType(const Type* t);

}  // namespace quarlo::gomodel::types
