// The method sets of types (types.MethodSet, types.NewMethodSet).
#pragma once

#include <string_view>
#include <vector>

#include "gomodel/types/selection.h"
#include "gomodel/types/type.h"

namespace quarlo::gomodel::types {

class Package;

// MethodSet is the set of methods callable on a value of a type: one
// Selection of kind MethodVal per method, sorted by the methods' Id. The
// selections own their index paths.
class MethodSet {
 public:
  MethodSet() = default;
  MethodSet(MethodSet&&) = default;
  MethodSet& operator=(MethodSet&&) = default;

  int Len() const { return static_cast<int>(list_.size()); }
  const Selection& At(int i) const { return list_[i].selection; }
  // Lookup returns the method of the set with that name (and, for an
  // unexported name, from pkg), or nullptr.
  const Selection* Lookup(const Package* pkg, std::string_view name) const;

 private:
  friend MethodSet newMethodSet(const Type* T, bool pointerTo);

  struct entry {
    std::vector<int> index;
    Selection selection;
  };
  std::vector<entry> list_;
};

// NewMethodSet computes the method set of T (types.NewMethodSet): the
// methods declared on T and promoted through embedded fields, those with
// pointer receivers only when T is a pointer (or reaches them through an
// embedded pointer), and for an interface its type set's methods. Names
// that collide at the shallowest depth they occur are left out.
MethodSet NewMethodSet(const Type* T);

// NewPointerMethodSet is the method set of *T, for a T whose pointer type
// the graph may not hold; the selections' Recv is T.
MethodSet NewPointerMethodSet(const Type* T);

}  // namespace quarlo::gomodel::types
