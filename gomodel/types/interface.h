// Interface types (types.Interface) and their type sets.
#pragma once

#include <span>

#include "gomodel/types/type.h"
#include "gomodel/types/union.h"

namespace quarlo::gomodel::types {

class Func;

// TypeSet is the type set of an interface: the methods every type of the
// set has, and which types the set holds. AllTypes means no restriction by
// type terms; otherwise the set is the union of Terms (normalized: no two
// terms overlap), which may be empty. Comparable restricts an unrestricted
// set to the comparable types.
struct TypeSet {
  std::span<const Func* const> Methods;  // sorted as Interface::Method
  std::span<const types::Term> Terms;
  bool AllTypes = true;
  bool Comparable = false;

  // IsEmpty reports whether no type at all is in the set.
  bool IsEmpty() const { return !AllTypes && Terms.empty(); }
  // IsMethodSet reports whether the set is described by its methods alone.
  bool IsMethodSet() const { return AllTypes && !Comparable; }
};

// Interface is an interface type (types.Interface): its explicitly declared
// methods, its embedded elements (interfaces, unions and other types, as
// written), and its complete type set.
class Interface final : public Type {
 public:
  static constexpr TypeKind kKind = TypeKind::Interface;
  Interface() : Type(kKind) {}

  int NumExplicitMethods() const { return static_cast<int>(explicitMethods_.size()); }
  const Func* ExplicitMethod(int i) const { return explicitMethods_[i]; }
  int NumEmbeddeds() const { return static_cast<int>(embeddeds_.size()); }
  const Type* EmbeddedType(int i) const { return embeddeds_[i]; }
  // NumMethods and Method are the methods of the type set, explicit and
  // embedded, sorted by their Id (exported names first by name, then the
  // unexported ones by package path and name).
  int NumMethods() const { return static_cast<int>(methods_.size()); }
  const Func* Method(int i) const { return methods_[i]; }
  std::span<const Func* const> Methods() const { return methods_; }

  // Empty reports whether the type set is every type (interface{} or any).
  bool Empty() const { return typeSet_->AllTypes && !typeSet_->Comparable && methods_.empty(); }
  // IsComparable reports whether every type of the type set is comparable.
  bool IsComparable() const;
  // IsMethodSet reports whether the interface is a plain method set, usable
  // as the type of a value.
  bool IsMethodSet() const { return typeSet_->IsMethodSet(); }
  // IsImplicit reports whether the interface wraps a constraint written
  // without "interface", as in [T ~int].
  bool IsImplicit() const { return implicit_; }

  // TypeSet is the complete type set; see ComputeTypeSets.
  const types::TypeSet& TypeSet() const { return *typeSet_; }

  void SetElements(std::span<const Func* const> explicitMethods, TypeList embeddeds,
                   std::span<const Func* const> methods, bool implicit) {
    explicitMethods_ = explicitMethods;
    embeddeds_ = embeddeds;
    methods_ = methods;
    implicit_ = implicit;
  }
  void SetTypeSet(const types::TypeSet* set) { typeSet_ = set; }

 private:
  static const types::TypeSet kUnrestricted;

  std::span<const Func* const> explicitMethods_;
  TypeList embeddeds_;
  std::span<const Func* const> methods_;
  bool implicit_ = false;
  const types::TypeSet* typeSet_ = &kUnrestricted;
};

}  // namespace quarlo::gomodel::types
