// Finding fields and methods by name, and interface satisfaction
// (types.LookupFieldOrMethod, types.MissingMethod, types.Implements).
#pragma once

#include <string_view>
#include <vector>

#include "gomodel/types/type.h"

namespace quarlo::gomodel::types {

class Func;
class Interface;
class Object;
class Package;

// LookupResult is what LookupFieldOrMethod found.
struct LookupResult {
  // Obj is the field (a Var) or method (a Func), nullptr when none is found.
  const Object* Obj = nullptr;
  // Index is the path to Obj as in Selection::Index. Without Obj, a
  // non-empty Index means that the name is ambiguous at that depth.
  std::vector<int> Index;
  // Indirect reports a pointer on the path to Obj. Without Obj it means
  // that the method exists but needs an addressable or pointer receiver.
  bool Indirect = false;
};

// LookupFieldOrMethod looks up the field or method name in T and in the
// types embedded in it, shallowest depth first (types.LookupFieldOrMethod).
// An unexported name is found only in pkg (nullptr: only exported names
// match). With addressable set, methods with pointer receivers are found
// on T as well. "_" is never found.
LookupResult LookupFieldOrMethod(const Type* T, bool addressable, const Package* pkg,
                                 std::string_view name);

// LookupFieldOrMethodOfPointer is LookupFieldOrMethod on *T, for a T whose
// pointer type the graph may not hold.
LookupResult LookupFieldOrMethodOfPointer(const Type* T, bool addressable, const Package* pkg,
                                          std::string_view name);

// MissingResult is what MissingMethod found.
struct MissingResult {
  // Method is a method of the interface that V lacks, nullptr when none.
  const Func* Method = nullptr;
  // WrongType reports that V has a method of that name with another
  // signature, or one that needs a pointer receiver.
  bool WrongType = false;
};

// MissingMethod returns a method of T's type set that V does not have
// (types.MissingMethod). For an interface V its methods are matched only
// when static is set (a type assertion needs only agreement where both
// have a method).
MissingResult MissingMethod(const Type* V, const Interface* T, bool statically);

// Implements reports whether V implements the interface T
// (types.Implements): it has T's methods and, for a constraint interface,
// is in its type set.
bool Implements(const Type* V, const Interface* T);

// Satisfies reports whether V satisfies the constraint T
// (types.Satisfies): as Implements, but a comparable constraint accepts
// every comparable type, interfaces included.
bool Satisfies(const Type* V, const Interface* T);

// AssertableTo reports whether a value of interface type V can have the
// dynamic type T (types.AssertableTo): any interface T can, a concrete T
// must implement V.
bool AssertableTo(const Interface* V, const Type* T);

}  // namespace quarlo::gomodel::types
