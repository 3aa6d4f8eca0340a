// Selector expressions resolved to fields and methods (types.Selection).
#pragma once

#include <span>

#include "gomodel/arena/arena.h"
#include "gomodel/types/type.h"

namespace quarlo::gomodel::types {

class Object;

// SelectionKind tells field and method selections apart
// (types.SelectionKind).
enum class SelectionKind : uint8_t {
  FieldVal,    // x.f is a struct field selector
  MethodVal,   // x.f is a method value
  MethodExpr,  // x.f is a method expression, T.f
};

// Selection is what a selector expression x.f denotes (types.Selection).
class Selection {
 public:
  Selection(SelectionKind kind, const types::Type* recv, const Object* obj,
            std::span<const int> index, bool indirect)
      : kind_(kind), recv_(recv), obj_(obj), index_(index), indirect_(indirect) {}

  SelectionKind Kind() const { return kind_; }
  // Recv is the type of x.
  const types::Type* Recv() const { return recv_; }
  // Obj is the field (a Var) or the method (a Func) that f denotes.
  const Object* Obj() const { return obj_; }
  // Index is the path from x to f: the index of the embedded field at each
  // level, and last the index of f in its struct or method list.
  std::span<const int> Index() const { return index_; }
  // Indirect reports whether a pointer is followed on the way to f.
  bool Indirect() const { return indirect_; }
  // Type is the type of x.f: for a method value the method's signature with
  // x's type as receiver, for a method expression a function taking x first,
  // and the field's type otherwise. The two method signatures are new types,
  // built in arena.
  const types::Type* Type(arena::Arena& arena) const;

 private:
  SelectionKind kind_;
  const types::Type* recv_;
  const Object* obj_;
  std::span<const int> index_;
  bool indirect_;
};

}  // namespace quarlo::gomodel::types
