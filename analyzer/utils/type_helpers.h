// The basic types behind a type, and type sets with their core types, as
// the rules ask about them.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "analyzer/analysis/context.h"
#include "gomodel/ast/ast.h"
#include "gomodel/types/type.h"
#include "gomodel/types/union.h"

namespace quarlo::utils {

// IsBasicTypeOf reports whether one of the basic types behind the type of
// identToCheck's object has exactly the flag set baseTypeInfo (a set of
// gomodel::types::BasicInfo bits). The types behind a type are: a basic
// type itself; those of a named type's underlying type and of an alias's
// aliased type; those of a type parameter's constraint; those of each
// element that an interface embeds; those of each term of a union. So the
// string flag matches string, a type defined as string and a parameter
// constrained by ~string | ~[]byte, but not an untyped string constant,
// whose flags also hold "untyped".
bool IsBasicTypeOf(const gomodel::ast::Ident* identToCheck, const analysis::RuleContext& ctx,
                   uint8_t baseTypeInfo);

// TypeSet is the type set of a type as normalised terms. A set without
// terms is either known to be empty (empty is true) or unrestricted by
// terms or not computable (empty is false).
struct TypeSet {
  std::vector<gomodel::types::Term> Terms;
  bool empty = false;

  // CoreType is the one underlying type of every term, or for channels
  // that differ only in direction the one restricted direction among them;
  // nullptr when there is none or the set has no terms.
  const gomodel::types::Type* CoreType() const;

  // All reports whether fn holds for the type of every term; false for a
  // set without terms.
  bool All(const std::function<bool(const gomodel::types::Type*)>& fn) const;
};

// NewTypeSet returns the type set of typ: the single term typ for a type
// that is not an interface, the normalised terms of a constraint or type
// parameter, and no terms for an interface that has no type terms (any, a
// plain method set) or an invalid type.
TypeSet NewTypeSet(const gomodel::types::Type* typ);

}  // namespace quarlo::utils
