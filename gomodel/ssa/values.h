// The values that are not instructions and belong to no function body:
// constants, globals and builtins (ssa.Const, ssa.Global, ssa.Builtin).
#pragma once

#include <string>
#include <string_view>

#include "gomodel/ssa/value.h"

namespace quarlo::gomodel::types {
class Package;
namespace constant {
class Value;
}  // namespace constant
}  // namespace quarlo::gomodel::types

namespace quarlo::gomodel::ssa {

struct Package;

// Const is a value known at build time: a constant of a basic type, or the
// zero value of any type (Value nullptr).
struct Const : Value {
  static constexpr Kind kKind = Kind::Const;

  const types::constant::Value* Value = nullptr;

  // IsNil reports whether the constant is the zero value of a type that has
  // no constant values (nil for pointers, slices and the like).
  bool IsNil() const { return Value == nullptr; }
  // RelString is the constant as an operand: its value, a colon and its
  // type, packages other than from written by their paths ("1:int",
  // "\"abc\":string", "nil:*T").
  std::string RelString(const types::Package* from) const;
};

// Global is the address of a package-level variable.
struct Global : ssa::Value {
  static constexpr Kind kKind = Kind::Global;

  std::string_view Name() const { return name_; }
  // Pos is the position of the variable's name in its declaration.
  token::Pos Pos() const { return pos_; }
  // Object is the variable, nullptr for synthetic globals ("init$guard").
  const types::Object* Object() const { return object_; }
  // String is the package-qualified name, "example.com/p.v".
  std::string String() const;

  const ssa::Package* Pkg = nullptr;

  // Set by the snapshot reader.
  std::string_view name_;
  token::Pos pos_ = token::NoPos;
  const types::Object* object_ = nullptr;
};

// Builtin is one use of a built-in function ("len", "append", "recover") or
// of an intrinsic of the builder ("ssa:wrapnilchk", "ssa:deferstack"); its
// type is the effective signature of that use.
struct Builtin : ssa::Value {
  static constexpr Kind kKind = Kind::Builtin;

  std::string_view Name() const { return name_; }

  std::string_view name_;  // set by the snapshot reader
};

}  // namespace quarlo::gomodel::ssa
