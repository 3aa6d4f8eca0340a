/*
 * Decides Go's assignability and conversion rules over the type graph. Each rule works on
 * underlying types. A type parameter is decided through every term of its constraint's type set,
 * by recursing per term, so a parameter with an unrestricted set answers false. Untyped values go
 * through a separate check of whether the target can give them a type.
 */
#include "gomodel/types/assignability.h"

#include "gomodel/types/basic.h"
#include "gomodel/types/composite.h"
#include "gomodel/types/interface.h"
#include "gomodel/types/lookup.h"
#include "gomodel/types/named.h"
#include "gomodel/types/predicates.h"
#include "gomodel/types/signature.h"
#include "gomodel/types/universe.h"

namespace quarlo::gomodel::types {
namespace {

// eachTerm calls f with the type of every term of p's type set and reports
// whether it held for all of them; false when the set has no specific
// terms.
template <typename F>
bool eachTerm(const TypeParam* p, F f) {
  // A type parameter's underlying type is its constraint interface.
  const Interface* iface = As<Interface>(p->Underlying());
  if (iface == nullptr) return false;
  const TypeSet& set = iface->TypeSet();
  if (set.AllTypes || set.Terms.empty()) return false;
  for (const Term& t : set.Terms) {
    if (!f(t.Type)) return false;
  }
  return true;
}

const Basic* basicUnder(const Type* t) {
  return t == nullptr ? nullptr : As<Basic>(t->Underlying());
}

bool isBasicKind(const Type* t, BasicKind kind) {
  const Basic* b = basicUnder(t);
  return b != nullptr && b->Kind() == kind;
}

bool isBasicInfo(const Type* t, uint8_t info) {
  const Basic* b = basicUnder(t);
  return b != nullptr && (b->Info() & info) != 0;
}

bool isUntypedNumeric(const Type* t) {
  const Basic* b = As<Basic>(t);
  return b != nullptr && (b->Info() & BasicInfo::IsUntyped) != 0 &&
         (b->Info() & BasicInfo::IsNumeric) != 0;
}

// untypedTarget reports whether a non-constant untyped value of type V can
// take the type target implicitly, as an assignment gives it one.
bool untypedTarget(const Basic* V, const Type* target) {
  // An invalid target accepts anything.
  if (!IsValid(target)) return true;
  // Untyped numeric kinds accept each other, so untyped int goes to untyped float; untyped bool
  // does not go to untyped int.
  if (IsUntyped(target)) {
    if (Identical(V, target)) return true;
    return isUntypedNumeric(V) && isUntypedNumeric(target);
  }
  const Type* u = target->Underlying();
  bool isNil = V == Typ(UntypedNil);
  // Only the class of the basic type counts here: UntypedRune goes to float64, and UntypedString
  // goes to any string type.
  if (const Basic* b = As<Basic>(u)) {
    switch (V->Kind()) {
      case UntypedBool:
        return (b->Info() & BasicInfo::IsBoolean) != 0;
      case UntypedInt:
      case UntypedRune:
      case UntypedFloat:
      case UntypedComplex:
        return (b->Info() & BasicInfo::IsNumeric) != 0;
      case UntypedString:
        return (b->Info() & BasicInfo::IsString) != 0;
      case UntypedNil:
        return HasNil(target);
      default:
        return false;
    }
  }
  if (const Interface* iface = As<Interface>(u)) {
    // Only a type parameter's constraint is checked term by term, against each term's underlying
    // type.
    if (Is<TypeParam>(Unalias(target))) {
      const TypeSet& set = iface->TypeSet();
      if (set.AllTypes || set.Terms.empty()) return false;
      for (const Term& t : set.Terms) {
        if (!untypedTarget(V, t.Type->Underlying())) return false;
      }
      return true;
    }
    // An ordinary interface takes nil, and any other untyped value only when it is empty.
    return isNil || iface->Empty();
  }
  // The remaining nilable kinds take only nil; every other kind takes nothing untyped.
  switch (u->kind()) {
    case TypeKind::Pointer:
    case TypeKind::Signature:
    case TypeKind::Slice:
    case TypeKind::Map:
    case TypeKind::Chan:
      return isNil;
    default:
      return false;
  }
}

// Byte and Rune share the kinds of uint8 and int32, so []uint8 and []int32 count too.
bool isBytesOrRunes(const Type* t) {
  const Slice* s = As<Slice>(t->Underlying());
  if (s == nullptr || s->Elem() == nullptr) return false;
  const Basic* b = basicUnder(s->Elem());
  return b != nullptr && (b->Kind() == Byte || b->Kind() == Rune);
}

}  // namespace

bool AssignableTo(const Type* V, const Type* T) {
  if (V == nullptr || T == nullptr) return false;
  // The invalid type is assignable both ways.
  if (!IsValid(V) || !IsValid(T)) return true;
  if (Identical(V, T)) return true;
  const Type* Vu = V->Underlying();
  const Type* Tu = T->Underlying();
  const TypeParam* Vp = As<TypeParam>(Unalias(V));
  const TypeParam* Tp = As<TypeParam>(Unalias(T));

  // Untyped values never reach the named-type rules below.
  if (IsUntyped(Vu)) {
    const Basic* b = As<Basic>(Vu);
    if (Tp != nullptr) {
      return eachTerm(Tp, [b](const Type* t) { return untypedTarget(b, t); });
    }
    return untypedTarget(b, T);
  }
  // For example, a value of type []int goes to a named type whose underlying type is []int, but
  // two distinct named types never match here.
  if (Identical(Vu, Tu) && (!HasName(V) || !HasName(T)) && Vp == nullptr && Tp == nullptr) {
    return true;
  }
  const Interface* Ti = As<Interface>(Tu);
  bool interfacePtr = false;
  if (const Pointer* p = As<Pointer>(Tu)) interfacePtr = IsInterface(p->Elem());
  // Ordinary interfaces accept V by method set; a type parameter T whose constraint is an
  // interface skips this and falls through to its terms.
  if ((Ti != nullptr && Tp == nullptr) || interfacePtr) {
    // A pointer to an interface is implemented by nothing; only Identical
    // could have answered for it.
    if (Ti != nullptr && Implements(V, Ti)) return true;
    // A type parameter V falls through to the per-term check below.
    if (Vp == nullptr) return false;
  }
  // A bidirectional channel goes to a send-only or receive-only channel of an identical element
  // type when at least one side is unnamed.
  if (const Chan* vc = As<Chan>(Vu); vc != nullptr && vc->Dir() == SendRecv) {
    if (const Chan* tc = As<Chan>(Tu); tc != nullptr && Identical(vc->Elem(), tc->Elem())) {
      return !HasName(V) || !HasName(T);
    }
  }
  if (Vp == nullptr && Tp == nullptr) return false;
  // An unnamed V must be assignable to every term of T's constraint.
  if (!HasName(V) && Tp != nullptr) {
    return eachTerm(Tp, [V](const Type* t) { return AssignableTo(V, t); });
  }
  if (Vp != nullptr && !HasName(T)) {
    return eachTerm(Vp, [T](const Type* v) { return AssignableTo(v, T); });
  }
  return false;
}

bool ConvertibleTo(const Type* V, const Type* T) {
  // Every assignment is also a conversion, and this call also handles invalid types.
  if (AssignableTo(V, T)) return true;
  if (V == nullptr || T == nullptr) return false;
  V = Unalias(V);
  T = Unalias(T);
  const Type* Vu = V->Underlying();
  const Type* Tu = T->Underlying();
  const TypeParam* Vp = As<TypeParam>(V);
  const TypeParam* Tp = As<TypeParam>(T);

  // Struct tags are ignored here, so struct types that differ only in their tags convert.
  if (IdenticalIgnoreTags(Vu, Tu) && Vp == nullptr && Tp == nullptr) return true;
  // The pointer types are compared without Underlying, so both must be unnamed pointers whose base
  // types have identical underlying types.
  if (const Pointer* vp = As<Pointer>(V)) {
    if (const Pointer* tp = As<Pointer>(T)) {
      if (IdenticalIgnoreTags(vp->Elem()->Underlying(), tp->Elem()->Underlying()) &&
          !Is<TypeParam>(Unalias(vp->Elem())) && !Is<TypeParam>(Unalias(tp->Elem()))) {
        return true;
      }
    }
  }
  constexpr uint8_t intOrFloat = BasicInfo::IsInteger | BasicInfo::IsFloat;
  // Any integer or float converts to any other integer or float.
  if (isBasicInfo(Vu, intOrFloat) && isBasicInfo(Tu, intOrFloat)) return true;
  if (isBasicInfo(Vu, BasicInfo::IsComplex) && isBasicInfo(Tu, BasicInfo::IsComplex)) return true;
  if ((isBasicInfo(Vu, BasicInfo::IsInteger) || isBytesOrRunes(Vu)) &&
      isBasicInfo(Tu, BasicInfo::IsString)) {
    return true;
  }
  if (isBasicInfo(Vu, BasicInfo::IsString) && isBytesOrRunes(Tu)) return true;
  // Pointers and uintptr convert to unsafe.Pointer and back.
  if ((Is<Pointer>(Vu) || isBasicKind(Vu, Uintptr)) && isBasicKind(Tu, UnsafePointer)) return true;
  if (isBasicKind(Vu, UnsafePointer) && (Is<Pointer>(Tu) || isBasicKind(Tu, Uintptr))) return true;
  // A slice converts to an array, or to a pointer to an array, with an identical element type.
  if (const Slice* s = As<Slice>(Vu)) {
    if (const Array* a = As<Array>(Tu); a != nullptr && Identical(s->Elem(), a->Elem())) {
      return true;
    }
    if (const Pointer* p = As<Pointer>(Tu)) {
      const Array* a = p->Elem() == nullptr ? nullptr : As<Array>(p->Elem()->Underlying());
      if (a != nullptr && Identical(s->Elem(), a->Elem())) return true;
    }
  }
  // With type parameters on both sides, every pair of terms must convert.
  if (Vp != nullptr && Tp != nullptr) {
    return eachTerm(Vp, [Tp](const Type* v) {
      return eachTerm(Tp, [v](const Type* t) { return ConvertibleTo(v, t); });
    });
  }
  if (Vp != nullptr) return eachTerm(Vp, [T](const Type* v) { return ConvertibleTo(v, T); });
  if (Tp != nullptr) return eachTerm(Tp, [V](const Type* t) { return ConvertibleTo(V, t); });
  return false;
}

}  // namespace quarlo::gomodel::types
