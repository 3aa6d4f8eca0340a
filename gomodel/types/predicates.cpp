/*
 * Implements the type predicates. Identity is decided by a comparer that walks both types in step.
 * While inside generic signatures it keeps a stack of bound type-parameter pairs, and it keeps a
 * stack of interface pairs under comparison; each entry is popped when its call returns.
 * Comparability walks a type's underlying structure with a set of visited types. The basic-kind
 * predicates go through allTerms, so a type parameter answers for every term of its type set.
 */
#include "gomodel/types/predicates.h"

#include <unordered_set>
#include <utility>
#include <vector>

#include "gomodel/types/basic.h"
#include "gomodel/types/composite.h"
#include "gomodel/types/interface.h"
#include "gomodel/types/named.h"
#include "gomodel/types/object.h"
#include "gomodel/types/package.h"
#include "gomodel/types/signature.h"
#include "gomodel/types/termlist.h"
#include "gomodel/types/union.h"
#include "gomodel/types/universe.h"

namespace quarlo::gomodel::types {
namespace {

// comparer decides identity. Type parameters of generic signatures being
// compared are matched by position (bound), and pairs of interfaces being
// compared are remembered, since anonymous interfaces may refer to
// themselves through their methods and would otherwise be compared forever.
class comparer {
 public:
  explicit comparer(bool ignoreTags) : ignoreTags_(ignoreTags) {}

  bool identical(const Type* x, const Type* y);

 private:
  bool structs(const Struct* x, const Struct* y);
  bool tuples(const Tuple* x, const Tuple* y);
  bool signatures(const Signature* x, const Signature* y);
  bool interfaces(const Interface* x, const Interface* y);

  bool ignoreTags_;
  // Pairs (y's parameter, x's parameter) pushed by signatures; distinct type parameters match only
  // through one of these.
  std::vector<std::pair<const TypeParam*, const TypeParam*>> bound_;
  // Interface pairs whose methods are being compared, consulted before recursing so that
  // self-referring interfaces terminate.
  std::vector<std::pair<const Interface*, const Interface*>> ifaces_;
};

bool comparer::identical(const Type* x, const Type* y) {
  x = Unalias(x);
  y = Unalias(y);
  // Equal pointers, including two nullptrs or a type parameter against itself, are identical with
  // no further checks.
  if (x == y) return true;
  // Exactly one side being nullptr is never identical.
  if (x == nullptr || y == nullptr) return false;
  if (x->kind() != y->kind()) return false;
  switch (x->kind()) {
    case TypeKind::Basic:
      // byte and rune are Basics of their own; identity is by kind.
      return static_cast<const Basic*>(x)->Kind() == static_cast<const Basic*>(y)->Kind();
    case TypeKind::Array: {
      auto* a = static_cast<const Array*>(x);
      auto* b = static_cast<const Array*>(y);
      // A negative length on either side matches any length of the other.
      return (a->Len() < 0 || b->Len() < 0 || a->Len() == b->Len()) &&
             identical(a->Elem(), b->Elem());
    }
    case TypeKind::Slice:
      return identical(static_cast<const Slice*>(x)->Elem(), static_cast<const Slice*>(y)->Elem());
    case TypeKind::Struct:
      return structs(static_cast<const Struct*>(x), static_cast<const Struct*>(y));
    case TypeKind::Pointer:
      return identical(static_cast<const Pointer*>(x)->Elem(),
                       static_cast<const Pointer*>(y)->Elem());
    case TypeKind::Tuple:
      return tuples(static_cast<const Tuple*>(x), static_cast<const Tuple*>(y));
    case TypeKind::Signature:
      return signatures(static_cast<const Signature*>(x), static_cast<const Signature*>(y));
    case TypeKind::Union: {
      TermList a = TermsOfUnion(static_cast<const Union*>(x));
      TermList b = TermsOfUnion(static_cast<const Union*>(y));
      return a.Equal(b);
    }
    case TypeKind::Interface:
      return interfaces(static_cast<const Interface*>(x), static_cast<const Interface*>(y));
    case TypeKind::Map: {
      auto* a = static_cast<const Map*>(x);
      auto* b = static_cast<const Map*>(y);
      return identical(a->Key(), b->Key()) && identical(a->Elem(), b->Elem());
    }
    case TypeKind::Chan: {
      auto* a = static_cast<const Chan*>(x);
      auto* b = static_cast<const Chan*>(y);
      return a->Dir() == b->Dir() && identical(a->Elem(), b->Elem());
    }
    case TypeKind::Named: {
      // Same declaration and identical type arguments. The arguments are
      // compared with tags, whatever this comparison ignores.
      auto* a = static_cast<const Named*>(x);
      auto* b = static_cast<const Named*>(y);
      if (a->TypeArgs().size() != b->TypeArgs().size()) return false;
      for (size_t i = 0; i < a->TypeArgs().size(); ++i) {
        if (!Identical(a->TypeArgs()[i], b->TypeArgs()[i])) return false;
      }
      // Comparing the origins' objects makes two instantiations of one generic type identical when
      // their arguments are.
      return a->Origin()->Obj() == b->Origin()->Obj();
    }
    case TypeKind::TypeParam:
      // In func[T any](T) against func[U any](U), signatures pushes (U, T), so identical(T, U)
      // finds from==U and to==T; outside such a binding, distinct type parameters never match.
      for (const auto& [from, to] : bound_) {
        if (from == y && to == x) return true;
      }
      return false;
    case TypeKind::Alias:
      return false;  // Unalias has removed aliases
  }
  return false;
}

bool comparer::structs(const Struct* x, const Struct* y) {
  // Fields are compared by position: embedding, tag unless ignored, name through SameId, and type.
  if (x->NumFields() != y->NumFields()) return false;
  for (int i = 0; i < x->NumFields(); ++i) {
    const Var* f = x->Field(i);
    const Var* g = y->Field(i);
    if (f->Embedded() != g->Embedded() || (!ignoreTags_ && x->Tag(i) != y->Tag(i)) ||
        !SameId(f, g->Pkg(), g->Name()) || !identical(f->Type(), g->Type())) {
      return false;
    }
  }
  return true;
}

bool comparer::tuples(const Tuple* x, const Tuple* y) {
  if (x->Len() != y->Len()) return false;
  for (int i = 0; i < x->Len(); ++i) {
    // Only the variables' types count, not their names.
    if (!identical(x->At(i)->Type(), y->At(i)->Type())) return false;
  }
  return true;
}

bool comparer::signatures(const Signature* x, const Signature* y) {
  TypeParamList xp = x->TypeParams();
  TypeParamList yp = y->TypeParams();
  if (xp.size() != yp.size()) return false;
  // y's type parameters stand for x's: comparing under that binding is
  // comparing after substituting them.
  size_t mark = bound_.size();
  // Binding before the constraints are compared lets a constraint that mentions the signature's
  // own parameters match its counterpart.
  for (size_t i = 0; i < xp.size(); ++i) bound_.emplace_back(yp[i], xp[i]);
  bool same = true;
  for (size_t i = 0; i < xp.size() && same; ++i) {
    same = identical(xp[i]->Constraint(), yp[i]->Constraint());
  }
  // Receivers are never compared.
  same = same && x->Variadic() == y->Variadic() && tuples(x->Params(), y->Params()) &&
         tuples(x->Results(), y->Results());
  // Truncating to mark, rather than clearing, keeps the bindings of enclosing signatures when this
  // comparison is nested.
  bound_.resize(mark);
  return same;
}

bool comparer::interfaces(const Interface* x, const Interface* y) {
  const TypeSet& xs = x->TypeSet();
  const TypeSet& ys = y->TypeSet();
  // Cheap type-set checks come first, so a mismatch returns before the pair is recorded.
  if (xs.Comparable != ys.Comparable) return false;
  if (!TermsOf(xs).Equal(TermsOf(ys))) return false;
  if (xs.Methods.size() != ys.Methods.size()) return false;
  // A pair under comparison already is taken as identical: if it were not,
  // the comparison that is under way would find out.
  for (const auto& [a, b] : ifaces_) {
    if ((a == x && b == y) || (a == y && b == x)) return true;
  }
  ifaces_.emplace_back(x, y);
  bool same = true;
  // Methods are compared pairwise by index, so both type sets must list their methods in the same
  // order to be identical.
  for (size_t i = 0; i < xs.Methods.size() && same; ++i) {
    const Func* f = xs.Methods[i];
    const Func* g = ys.Methods[i];
    same = SameId(f, g->Pkg(), g->Name()) && identical(f->Type(), g->Type());
  }
  // The pair is popped so that a later, unrelated comparison of the same two interfaces is done in
  // full.
  ifaces_.pop_back();
  return same;
}

// allTerms reports whether f holds for the underlying type of every term
// of a type parameter's type set (false when it has no specific terms), or
// for the underlying type of any other type.
template <typename F>
bool allTerms(const Type* t, F f) {
  const TypeParam* p = As<TypeParam>(Unalias(t));
  if (p == nullptr) return f(t == nullptr ? nullptr : t->Underlying());
  const Interface* iface = As<Interface>(p->Underlying());
  // A type parameter whose underlying type is not an interface fails every predicate.
  if (iface == nullptr) return false;
  const TypeSet& set = iface->TypeSet();
  // With no specific terms f is asked about nullptr, so each caller decides what an unrestricted
  // set means; for example, HasNil's lambda answers false.
  if (set.AllTypes || set.Terms.empty()) return f(nullptr);
  for (const Term& term : set.Terms) {
    if (!f(term.Type->Underlying())) return false;
  }
  return true;
}

bool hasInfo(const Type* t, uint8_t info) {
  return allTerms(t, [info](const Type* u) {
    const Basic* b = As<Basic>(u);
    return b != nullptr && (b->Info() & info) != 0;
  });
}

bool comparableType(const Type* t, bool dynamic, std::unordered_set<const Type*>& seen);

bool typeSetComparable(const TypeSet& set, std::unordered_set<const Type*>& seen) {
  // An AllTypes set has no terms to check, so its Comparable flag decides.
  if (set.AllTypes) return set.Comparable;
  if (set.Terms.empty()) return false;
  for (const Term& term : set.Terms) {
    if (!comparableType(term.Type, false, seen)) return false;
  }
  return true;
}

bool comparableType(const Type* t, bool dynamic, std::unordered_set<const Type*>& seen) {
  if (t == nullptr) return false;
  // A revisited type counts as comparable. Any false ends the whole walk at once, so a type seen
  // again is either still being checked, as in a cycle, or has already passed.
  if (!seen.insert(t).second) return true;
  const Type* u = t->Underlying();
  if (u == nullptr) return false;
  switch (u->kind()) {
    case TypeKind::Basic:
      // Invalid types count as comparable, as go/types has it.
      return static_cast<const Basic*>(u)->Kind() != UntypedNil;
    case TypeKind::Pointer:
    case TypeKind::Chan:
      return true;
    case TypeKind::Struct:
      for (const Var* f : static_cast<const Struct*>(u)->Fields()) {
        if (!comparableType(f->Type(), dynamic, seen)) return false;
      }
      return true;
    case TypeKind::Array:
      return comparableType(static_cast<const Array*>(u)->Elem(), dynamic, seen);
    case TypeKind::Interface:
      // With dynamic set, as Comparable passes, any interface type is comparable; a type
      // parameter, whose underlying type is an interface, still goes to its type set, whose terms
      // are always checked with dynamic false.
      if (dynamic && !Is<TypeParam>(Unalias(t))) return true;
      return typeSetComparable(static_cast<const Interface*>(u)->TypeSet(), seen);
    // Slices, maps, signatures and the remaining kinds are not comparable.
    default:
      return false;
  }
}

}  // namespace

bool Identical(const Type* x, const Type* y) { return comparer(false).identical(x, y); }

bool IdenticalIgnoreTags(const Type* x, const Type* y) { return comparer(true).identical(x, y); }

bool Comparable(const Type* t) {
  std::unordered_set<const Type*> seen;
  return comparableType(t, true, seen);
}

bool StrictlyComparable(const Type* t) {
  std::unordered_set<const Type*> seen;
  // With dynamic false, an interface type is not taken as comparable merely for being an
  // interface.
  return comparableType(t, false, seen);
}

bool Interface::IsComparable() const {
  std::unordered_set<const Type*> seen;
  return typeSetComparable(*typeSet_, seen);
}

bool IsInterface(const Type* t) {
  // A type parameter's underlying type is an interface, so type parameters pass too.
  return t != nullptr && t->Underlying() != nullptr && Is<Interface>(t->Underlying());
}

bool IsBoolean(const Type* t) { return hasInfo(t, BasicInfo::IsBoolean); }
bool IsInteger(const Type* t) { return hasInfo(t, BasicInfo::IsInteger); }
bool IsUnsigned(const Type* t) { return hasInfo(t, BasicInfo::IsUnsigned); }
bool IsFloat(const Type* t) { return hasInfo(t, BasicInfo::IsFloat); }
bool IsComplex(const Type* t) { return hasInfo(t, BasicInfo::IsComplex); }
bool IsNumeric(const Type* t) { return hasInfo(t, BasicInfo::IsNumeric); }
bool IsString(const Type* t) { return hasInfo(t, BasicInfo::IsString); }
bool IsIntegerOrFloat(const Type* t) {
  // The two bits are or-ed, so each term may be either integer or float: a set of int and float64
  // passes.
  return hasInfo(t, BasicInfo::IsInteger | BasicInfo::IsFloat);
}
bool IsConstType(const Type* t) {
  // This uses Underlying directly rather than allTerms, so a type parameter, whose underlying type
  // is an interface, is never a const type.
  const Basic* b = As<Basic>(t == nullptr ? nullptr : t->Underlying());
  return b != nullptr && (b->Info() & BasicInfo::IsConstType) != 0;
}

bool IsUntyped(const Type* t) {
  // A type parameter is typed even where every type of its set is not.
  const Basic* b = As<Basic>(Unalias(t));
  return b != nullptr && (b->Info() & BasicInfo::IsUntyped) != 0;
}

bool IsTyped(const Type* t) { return !IsUntyped(t); }

bool IsValid(const Type* t) {
  const Basic* b = As<Basic>(Unalias(t));
  return t != nullptr && (b == nullptr || b->Kind() != Invalid);
}

bool HasName(const Type* t) {
  const Type* u = Unalias(t);
  // The unaliased type itself is checked, so a struct or slice type has no name even when reached
  // through an alias.
  return Is<Basic>(u) || Is<Named>(u) || Is<TypeParam>(u);
}

bool HasNil(const Type* t) {
  const Type* u = t == nullptr ? nullptr : t->Underlying();
  if (u == nullptr) return false;
  switch (u->kind()) {
    case TypeKind::Basic:
      // Among basic types only unsafe.Pointer has nil.
      return static_cast<const Basic*>(u)->Kind() == UnsafePointer;
    case TypeKind::Slice:
    case TypeKind::Pointer:
    case TypeKind::Signature:
    case TypeKind::Map:
    case TypeKind::Chan:
      return true;
    case TypeKind::Interface:
      // A type parameter has nil only when every term's underlying type does; with no specific
      // terms it has none.
      if (!Is<TypeParam>(Unalias(t))) return true;
      return allTerms(t, [](const Type* term) { return term != nullptr && HasNil(term); });
    default:
      return false;
  }
}

const Type* Default(const Type* t) {
  const Basic* b = As<Basic>(Unalias(t));
  if (b == nullptr) return t;
  switch (b->Kind()) {
    case UntypedBool:
      return Typ(Bool);
    case UntypedInt:
      return Typ(Int);
    case UntypedRune:
      // Untyped rune defaults through UniverseRune() instead of Typ, unlike the other untyped
      // kinds.
      return UniverseRune();
    case UntypedFloat:
      return Typ(Float64);
    case UntypedComplex:
      return Typ(Complex128);
    case UntypedString:
      return Typ(String);
    default:
      return t;
  }
}

bool SameId(const Object* obj, const Package* pkg, std::string_view name) {
  if (obj->Name() != name) return false;
  // Exported names match whatever their packages.
  if (obj->Exported()) return true;
  const Package* own = obj->Pkg();
  // When one side has no package, the names match only if neither has one.
  if (own == nullptr || pkg == nullptr) return own == pkg;
  // Packages are matched by path, not by pointer, so two Package objects with one path agree.
  return own->Path() == pkg->Path();
}

}  // namespace quarlo::gomodel::types
