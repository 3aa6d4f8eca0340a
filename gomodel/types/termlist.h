// Lists of type terms and the set operations on them, the building blocks
// of type sets.
#pragma once

#include <vector>

#include "gomodel/types/interface.h"
#include "gomodel/types/union.h"

namespace quarlo::gomodel::types {

// TermList is the union of its terms. A term whose Type is nullptr stands
// for every type; a list without terms is the empty set.
struct TermList {
  std::vector<Term> Terms;

  bool IsAll() const;
  bool IsEmpty() const { return Terms.empty(); }
  // Includes reports whether t is in the set.
  bool Includes(const Type* t) const;
  // SupersetOf reports whether the term y is a subset of the set.
  bool SupersetOf(const Term& y) const;
  bool SubsetOf(const TermList& y) const;
  bool Equal(const TermList& y) const { return SubsetOf(y) && y.SubsetOf(*this); }
};

// AllTypes is the list of the single all-types term.
TermList AllTypes();

// TermsOf is the term list of a type set.
TermList TermsOf(const TypeSet& set);

// Normalize merges overlapping terms, so that no two terms overlap.
TermList Normalize(const TermList& list);
TermList UnionOf(const TermList& x, const TermList& y);
TermList IntersectionOf(const TermList& x, const TermList& y);

// TermIncludes reports whether t is in the set of the term x.
bool TermIncludes(const Term& x, const Type* t);
// TermSubsetOf reports whether the set of x is within the set of y.
bool TermSubsetOf(const Term& x, const Term& y);

}  // namespace quarlo::gomodel::types

namespace quarlo::gomodel::types {

// TermsOfUnion is the type set of a union: the union of its terms' sets,
// where a term that is an interface contributes that interface's terms.
// Interfaces must have their type sets.
TermList TermsOfUnion(const Union* u);

}  // namespace quarlo::gomodel::types
