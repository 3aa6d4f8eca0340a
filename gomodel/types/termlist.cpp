/*
 * Computes set algebra over type terms. A term with a null Type is every type, a tilde term ~T is
 * every type whose underlying type is identical to T, and a plain term is that one type. The
 * anonymous helpers compare, intersect and unite two terms, and the exported functions lift them
 * to lists, which stand for the union of their terms. UnionOf concatenates two lists and
 * IntersectionOf takes every pairwise intersection; both hand the result to Normalize, which
 * merges terms that unite into one.
 */
#include "gomodel/types/termlist.h"

#include <optional>
#include <utility>

#include "gomodel/types/predicates.h"

namespace quarlo::gomodel::types {
namespace {

bool isAll(const Term& t) { return t.Type == nullptr; }

// disjoint reports whether two terms that are not all-types share no type.
bool disjoint(const Term& x, const Term& y) {
  // Only a tilde side looks through the other's type. For x = MyInt (underlying int) and y = ~int,
  // ux is int and uy is int, so the terms meet; two plain terms MyInt and int differ, so they are
  // disjoint. Both Types must be non-null.
  const Type* ux = y.Tilde ? x.Type->Underlying() : x.Type;
  const Type* uy = x.Tilde ? y.Type->Underlying() : y.Type;
  return !Identical(ux, uy);
}

std::optional<Term> intersect(const Term& x, const Term& y) {
  if (isAll(x)) return y;
  if (isAll(y)) return x;
  if (disjoint(x, y)) return std::nullopt;
  // The types agree: ~T ∩ ~T is ~T, ~T ∩ T and T ∩ T are T.
  if (!x.Tilde || y.Tilde) return x;
  return y;
}

// unite returns x ∪ y as one term when it is one, else nullopt.
std::optional<Term> unite(const Term& x, const Term& y) {
  if (isAll(x)) return x;
  if (isAll(y)) return y;
  if (disjoint(x, y)) return std::nullopt;
  // The wider term wins, since ~T absorbs T; only a plain x beside a tilde y gives y.
  if (x.Tilde || !y.Tilde) return x;
  return y;
}

}  // namespace

bool TermList::IsAll() const {
  for (const Term& t : Terms) {
    if (isAll(t)) return true;
  }
  return false;
}

bool TermIncludes(const Term& x, const Type* t) {
  if (isAll(x)) return true;
  const Type* u = x.Tilde ? t->Underlying() : t;
  return Identical(x.Type, u);
}

bool TermSubsetOf(const Term& x, const Term& y) {
  if (isAll(y)) return true;
  if (isAll(x)) return false;
  if (disjoint(x, y)) return false;
  // Over the same types, x fits when it is plain or y has a tilde. ~int is not within int, because
  // MyInt is in the first and not the second.
  return !x.Tilde || y.Tilde;
}

bool TermList::Includes(const Type* t) const {
  for (const Term& x : Terms) {
    if (TermIncludes(x, t)) return true;
  }
  return false;
}

bool TermList::SupersetOf(const Term& y) const {
  for (const Term& x : Terms) {
    if (TermSubsetOf(y, x)) return true;
  }
  return false;
}

bool TermList::SubsetOf(const TermList& y) const {
  if (y.IsEmpty()) return IsEmpty();
  for (const Term& x : Terms) {
    if (!y.SupersetOf(x)) return false;
  }
  return true;
}

TermList AllTypes() { return TermList{{Term{}}}; }

TermList TermsOf(const TypeSet& set) {
  if (set.AllTypes) return AllTypes();
  return TermList{std::vector<Term>(set.Terms.begin(), set.Terms.end())};
}

// Each unused term grows by absorbing every later term it unites with; a merge that reaches all
// types ends the whole list at once.
TermList Normalize(const TermList& list) {
  std::vector<bool> used(list.Terms.size());
  TermList out;
  for (size_t i = 0; i < list.Terms.size(); ++i) {
    if (used[i]) continue;
    Term xi = list.Terms[i];
    for (size_t j = i + 1; j < list.Terms.size(); ++j) {
      if (used[j]) continue;
      if (std::optional<Term> u = unite(xi, list.Terms[j])) {
        if (isAll(*u)) return AllTypes();
        xi = *u;
        used[j] = true;
      }
    }
    out.Terms.push_back(xi);
  }
  return out;
}

TermList UnionOf(const TermList& x, const TermList& y) {
  TermList all = x;
  all.Terms.insert(all.Terms.end(), y.Terms.begin(), y.Terms.end());
  return Normalize(all);
}

TermList IntersectionOf(const TermList& x, const TermList& y) {
  if (x.IsEmpty() || y.IsEmpty()) return {};
  TermList out;
  for (const Term& a : x.Terms) {
    for (const Term& b : y.Terms) {
      if (std::optional<Term> r = intersect(a, b)) out.Terms.push_back(*r);
    }
  }
  return Normalize(out);
}

}  // namespace quarlo::gomodel::types
