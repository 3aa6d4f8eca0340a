/*
 * Field and method lookup by a breadth-first search over embedded fields, and the
 * interface-satisfaction checks built on it. lookupImpl searches one depth at a time and merges
 * repeated types, so a name reached twice at the shallowest matching depth comes back as ambiguous
 * rather than found. LookupFieldOrMethod and MissingMethod both drive lookupImpl. implements
 * checks methods through MissingMethod and type sets through term lists. Implements, Satisfies and
 * AssertableTo differ only in their early exits and in the constraint flag they pass.
 */
#include "gomodel/types/lookup.h"

#include <unordered_map>
#include <unordered_set>

#include "gomodel/types/composite.h"
#include "gomodel/types/embedding.h"
#include "gomodel/types/interface.h"
#include "gomodel/types/named.h"
#include "gomodel/types/object.h"
#include "gomodel/types/predicates.h"
#include "gomodel/types/signature.h"
#include "gomodel/types/termlist.h"
#include "gomodel/types/typeset.h"
#include "gomodel/types/universe.h"

namespace quarlo::gomodel::types {
namespace {

// Linear scan that returns the position in the span, or -1; matching by SameId means an unexported
// name must also come from pkg.
int findMethod(std::span<const Func* const> methods, const Package* pkg, std::string_view name) {
  for (size_t i = 0; i < methods.size(); ++i) {
    if (SameId(methods[i], pkg, name)) return static_cast<int>(i);
  }
  return -1;
}

// lookupImpl searches T, or *T when pointerTo is set.
LookupResult lookupImpl(const Type* T, bool addressable, const Package* pkg, std::string_view name,
                        bool pointerTo = false) {
  LookupResult r;
  if (name == "_" || T == nullptr) return r;
  // With pointerTo set, T itself is treated as the element of a pointer, so *T never has to exist
  // in the graph.
  auto [typ, isPtr] = pointerTo ? std::pair<const Type*, bool>(T, true) : Deref(T);
  // Pointers to interfaces have no methods.
  if (isPtr && IsInterface(typ)) return r;

  // Depth zero holds only the searched type, with an empty path; it is indirect when a pointer was
  // stripped.
  std::vector<EmbeddedType> current{{typ, {}, isPtr, false}};
  SeenNamed seen;
  while (!current.empty()) {
    std::vector<EmbeddedType> next;
    for (const EmbeddedType& e : current) {
      const Type* t = e.type;
      if (const Named* named = As<Named>(Unalias(t))) {
        // Named types searched already are skipped, which ends cycles of types that embed
        // themselves.
        if (!seen.Add(named)) continue;
        if (int i = findMethod(named->Methods(), pkg, name); i >= 0) {
          r.Index = Concat(e.index, i);
          // A second match at the same depth, or a match in a type that occurs several times
          // there, is ambiguous: Obj stays nullptr with a non-empty Index. For example, a struct
          // embedding A and B that both declare X fails at depth 1.
          if (r.Obj != nullptr || e.multiples) return {nullptr, r.Index, false};
          r.Obj = named->Method(i);
          r.Indirect = e.indirect;
          // Skipping the rest also skips this named type's underlying struct or interface.
          continue;  // a method excludes a field or interface method of the name
        }
      }
      const Type* u = t->Underlying();
      if (const Struct* s = As<Struct>(u)) {
        for (int i = 0; i < s->NumFields(); ++i) {
          const Var* f = s->Field(i);
          if (SameId(f, pkg, name)) {
            r.Index = Concat(e.index, i);
            if (r.Obj != nullptr || e.multiples) return {nullptr, r.Index, false};
            r.Obj = f;
            r.Indirect = e.indirect;
            continue;
          }
          // Once something matched at this depth the next depth is never searched, so queueing
          // embedded fields stops.
          if (r.Obj == nullptr && f->Embedded()) {
            auto [ft, fptr] = Deref(f->Type());
            // Indirect accumulates: it is set if any pointer lies on the path to this type.
            next.push_back({ft, Concat(e.index, i), e.indirect || fptr, e.multiples});
          }
        }
      } else if (const Interface* iface = As<Interface>(u)) {
        // Interface methods come from the complete type set, so the index is a position in its
        // sorted method list.
        if (int i = findMethod(iface->TypeSet().Methods, pkg, name); i >= 0) {
          r.Index = Concat(e.index, i);
          if (r.Obj != nullptr || e.multiples) return {nullptr, r.Index, false};
          r.Obj = iface->TypeSet().Methods[i];
          r.Indirect = e.indirect;
        }
      }
    }
    if (r.Obj != nullptr) {
      const Func* f = As<Func>(r.Obj);
      // A pointer-receiver method found on a non-addressable value, and not through a pointer,
      // yields no Obj, an empty Index and Indirect set; MissingMethod reads exactly this shape as
      // WrongType.
      if (f != nullptr && f->HasPtrRecv() && !r.Indirect && !addressable) {
        return {nullptr, {}, true};  // needs a pointer or addressable receiver
      }
      return r;
    }
    // Nothing at this depth, so search the embedded types one level deeper, merging duplicates.
    current = ConsolidateMultiples(std::move(next));
  }
  return {};
}

bool hasInvalidEmbeddedFields(const Type* T, std::unordered_set<const Struct*>& seen) {
  const Type* t = T;
  // A pointer to a struct is followed once so that its fields are checked.
  if (const Pointer* p = As<Pointer>(T->Underlying())) {
    if (p->Elem() != nullptr && Is<Struct>(p->Elem()->Underlying())) t = p->Elem();
  }
  const Struct* s = As<Struct>(t->Underlying());
  // The seen set stops recursion through structs that embed themselves.
  if (s == nullptr || !seen.insert(s).second) return false;
  for (const Var* f : s->Fields()) {
    if (f->Embedded() && (!IsValid(f->Type()) || hasInvalidEmbeddedFields(f->Type(), seen))) {
      return true;
    }
  }
  return false;
}

bool hasAllMethods(const Type* V, const Interface* T, bool statically) {
  if (!IsValid(V)) return true;
  // When V lacks a method it still counts as having all of them if it embeds an invalid type
  // anywhere.
  if (MissingMethod(V, T, statically).Method == nullptr) return true;
  std::unordered_set<const Struct*> seen;
  return hasInvalidEmbeddedFields(V, seen);
}

bool implements(const Type* V, const Type* T, bool constraint) {
  const Type* Vu = V->Underlying();
  const Type* Tu = T->Underlying();
  if (!IsValid(Vu) || !IsValid(Tu)) return true;  // nothing is known; no follow-on errors
  if (const Pointer* p = As<Pointer>(Vu)) {
    if (p->Elem() == nullptr || !IsValid(p->Elem()->Underlying())) return true;
  }
  const Interface* Ti = As<Interface>(Tu);
  if (Ti == nullptr) return false;
  // The empty interface accepts every V.
  if (Ti->Empty()) return true;
  const Interface* Vi = As<Interface>(Vu);
  // The empty set is a subset of any set.
  if (Vi != nullptr && Vi->TypeSet().IsEmpty()) return true;
  const TypeSet& tset = Ti->TypeSet();
  // A V with a non-empty set cannot fit a T whose type set is empty.
  if (tset.IsEmpty()) return false;
  // statically is true, so an interface V must also declare every method of T.
  if (!hasAllMethods(V, Ti, true)) return false;

  // When T requires comparable, V must be strictly comparable. Only for a constraint is plain
  // comparability enough; an interface type V is comparable but not strictly, so only Satisfies
  // accepts it.
  auto comparability = [&] {
    if (!Ti->IsComparable()) return true;
    if (StrictlyComparable(V)) return true;
    return constraint && Comparable(V);
  };
  // With no term restriction, only methods and comparability decide.
  if (tset.AllTypes) return comparability();
  TermList terms = TermsOf(tset);
  if (Vi != nullptr) {
    // An interface V fits when every term of its type set lies within T's terms.
    return TermsOf(Vi->TypeSet()).SubsetOf(terms) && comparability();
  }
  // A concrete V must be included in one of T's terms.
  return terms.Includes(V) && comparability();
}

}  // namespace

LookupResult LookupFieldOrMethod(const Type* T, bool addressable, const Package* pkg,
                                 std::string_view name) {
  // The methods of a defined pointer type are not found through it, only
  // its fields.
  if (const Named* n = As<Named>(Unalias(T))) {
    if (const Pointer* p = As<Pointer>(n->Underlying())) {
      // The search runs on the underlying pointer as non-addressable, and any method it finds is
      // dropped.
      LookupResult r = lookupImpl(p, false, pkg, name);
      if (Is<Func>(r.Obj)) return {};
      return r;
    }
  }
  return lookupImpl(T, addressable, pkg, name);
}

LookupResult LookupFieldOrMethodOfPointer(const Type* T, bool addressable, const Package* pkg,
                                          std::string_view name) {
  return lookupImpl(T, addressable, pkg, name, true);
}

MissingResult MissingMethod(const Type* V, const Interface* T, bool statically) {
  std::span<const Func* const> methods = T->TypeSet().Methods;
  // An interface without methods is never missing any.
  if (methods.empty()) return {};
  if (const Interface* u = As<Interface>(V->Underlying())) {
    std::span<const Func* const> have = u->TypeSet().Methods;
    for (const Func* m : methods) {
      int i = findMethod(have, m->Pkg(), m->Name());
      if (i < 0) {
        // Without statically, a method the interface V lacks is accepted, as a type assertion
        // allows.
        if (!statically) continue;
        return {m, false};
      }
      // A method present under the same Id but with a different signature is reported as the wrong
      // type.
      if (!Identical(have[i]->Type(), m->Type())) return {m, true};
    }
    return {};
  }
  for (const Func* m : methods) {
    // The lookup is not addressable, so a pointer-receiver method on a value type comes back in
    // the Indirect-only shape.
    LookupResult r = lookupImpl(V, false, m->Pkg(), m->Name());
    // WrongType is set only for that pointer-receiver case (empty Index with Indirect); an absent
    // or ambiguous name is plainly missing.
    if (r.Obj == nullptr) return {m, r.Index.empty() && r.Indirect};
    const Func* f = As<Func>(r.Obj);
    if (f == nullptr) return {m, false};  // a field of that name
    if (!Identical(f->Type(), m->Type())) return {m, true};
  }
  return {};
}

bool Implements(const Type* V, const Interface* T) {
  if (T->Empty()) return true;
  // Unlike implements, which accepts invalid types, a non-empty T rejects an invalid V here.
  if (!IsValid(V->Underlying())) return false;
  return implements(V, T, false);
}

// No early exits: the empty and invalid cases are left to implements.
bool Satisfies(const Type* V, const Interface* T) { return implements(V, T, true); }

bool AssertableTo(const Interface* V, const Type* T) {
  if (!IsValid(T->Underlying())) return false;
  // Any interface T is assertable, because a dynamic type may implement both interfaces.
  if (IsInterface(T)) return true;
  // The arguments are swapped: the concrete T must implement the interface V.
  return implements(T, V, false);
}

}  // namespace quarlo::gomodel::types
