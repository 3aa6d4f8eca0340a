// Named language entities (types.Object and its kinds).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gomodel/token/position.h"
#include "gomodel/types/type.h"

namespace quarlo::gomodel::types {

namespace constant {
class Value;
}  // namespace constant

class Package;
class Scope;
class Signature;

// ObjectKind says which class of this package an Object is.
enum class ObjectKind : uint8_t {
  Var = 1,
  Const,
  TypeName,
  Func,
  PkgName,
  Label,
  Builtin,
  Nil,
};

// Object is a named entity: a variable, constant, type, function, imported
// package name, label, built-in function or nil (types.Object). Objects are
// immutable once built; use As<T> to go from an Object to its class.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectKind kind() const { return kind_; }

  std::string_view Name() const { return {name_, nameSize_}; }
  // Pkg is the package the object belongs to; nullptr for the objects of the
  // universe, labels excepted.
  const Package* Pkg() const { return pkg_; }
  token::Pos Pos() const { return pos_; }
  // Type is the object's type (types.Typ[Invalid] for labels and package
  // names, as in go/types), nullptr only in erroneous code.
  const types::Type* Type() const { return type_; }
  // Parent is the scope that declares the object; nullptr for fields,
  // methods and the objects of instantiated types.
  const Scope* Parent() const { return parent_; }
  // Exported reports whether the name starts with an upper-case letter.
  bool Exported() const;
  // ScopePos is where the object's scope starts: a local variable is not
  // visible before the end of its declaration. NoPos means everywhere in
  // the scope that declares it.
  token::Pos ScopePos() const { return scopePos_; }

  // Id is the object's identity for method and field lookup: the name when
  // exported, else the package path, a dot and the name.
  std::string Id() const;

  // String is ObjectString(this) with package paths in full.
  std::string String() const;

  void SetCommon(std::string_view name, const Package* pkg, token::Pos pos, const types::Type* type,
                 const Scope* parent, token::Pos scopePos) {
    name_ = name.data();
    nameSize_ = static_cast<uint32_t>(name.size());
    pkg_ = pkg;
    pos_ = pos;
    type_ = type;
    parent_ = parent;
    scopePos_ = scopePos;
  }

 protected:
  explicit Object(ObjectKind kind) : kind_(kind) {}

 private:
  // The name's length sits beside the positions, and the kind comes last,
  // so that the small fields of a Var (a large module has a hundred
  // thousand of them) fill the padding after it: 48 bytes, not 56.
  const char* name_ = nullptr;
  const Package* pkg_ = nullptr;
  const types::Type* type_ = nullptr;
  const Scope* parent_ = nullptr;
  token::Pos pos_ = token::NoPos;
  token::Pos scopePos_ = token::NoPos;
  uint32_t nameSize_ = 0;
  ObjectKind kind_;
};

// As returns obj as a T, or nullptr when obj is nullptr or of another class.
template <typename T>
const T* As(const Object* obj) {
  return obj != nullptr && obj->kind() == T::kKind ? static_cast<const T*>(obj) : nullptr;
}

// Is reports whether obj is a non-nil T.
template <typename T>
bool Is(const Object* obj) {
  return As<T>(obj) != nullptr;
}

// VarKind tells the kinds of variables apart (types.VarKind).
enum class VarKind : uint8_t {
  PackageVar = 1,
  LocalVar,
  RecvVar,
  ParamVar,
  ResultVar,
  FieldVar,
};

// Var is a variable: package-level, local, receiver, parameter, result or
// struct field (types.Var).
class Var final : public Object {
 public:
  static constexpr ObjectKind kKind = ObjectKind::Var;
  Var() : Object(kKind) {}

  VarKind Kind() const { return varKind_; }
  bool IsField() const { return varKind_ == VarKind::FieldVar; }
  // Embedded reports whether the variable is an embedded field (its name is
  // then the name of its type). Anonymous is the older name for it.
  bool Embedded() const { return embedded_; }
  bool Anonymous() const { return embedded_; }
  // Origin is the field or parameter of the generic type or function that an
  // instantiated one was made from; the variable itself otherwise.
  const Var* Origin() const { return origin_ != nullptr ? origin_ : this; }

  void Set(VarKind kind, bool embedded, const Var* origin) {
    varKind_ = kind;
    embedded_ = embedded;
    origin_ = origin;
  }

 private:
  VarKind varKind_ = VarKind::LocalVar;
  bool embedded_ = false;
  const Var* origin_ = nullptr;
};

// Const is a declared constant (types.Const).
class Const final : public Object {
 public:
  static constexpr ObjectKind kKind = ObjectKind::Const;
  Const() : Object(kKind) {}

  // Val is the constant's value, never nullptr once built.
  const constant::Value* Val() const { return val_; }
  void SetVal(const constant::Value* val) { val_ = val; }

 private:
  const constant::Value* val_ = nullptr;
};

// TypeName is the name of a defined type, an alias, a type parameter or a
// predeclared type (types.TypeName).
class TypeName final : public Object {
 public:
  static constexpr ObjectKind kKind = ObjectKind::TypeName;
  TypeName() : Object(kKind) {}

  // IsAlias reports whether the name denotes an alias for another type, as
  // TypeName.IsAlias decides it (byte and rune are aliases).
  bool IsAlias() const;
};

// Func is a function or method, declared or instantiated (types.Func). Its
// type is always a Signature.
class Func final : public Object {
 public:
  static constexpr ObjectKind kKind = ObjectKind::Func;
  Func() : Object(kKind) {}

  const types::Signature* Signature() const;
  // FullName is the qualified name: "pkg/path.F", "(pkg/path.T).M" or
  // "(*pkg/path.T).M".
  std::string FullName() const;
  // Origin is the generic function or method an instance was made from.
  const Func* Origin() const { return origin_ != nullptr ? origin_ : this; }
  // Scope is the scope of the function's body; nullptr for imported and
  // instantiated functions and for interface methods.
  const types::Scope* Scope() const { return scope_; }
  // HasPtrRecv reports whether the method has a pointer receiver.
  bool HasPtrRecv() const;

  void Set(const Func* origin, const types::Scope* scope) {
    origin_ = origin;
    scope_ = scope;
  }

 private:
  const Func* origin_ = nullptr;
  const types::Scope* scope_ = nullptr;
};

// PkgName is the name of an imported package in a file (types.PkgName).
class PkgName final : public Object {
 public:
  static constexpr ObjectKind kKind = ObjectKind::PkgName;
  PkgName() : Object(kKind) {}

  const Package* Imported() const { return imported_; }
  void SetImported(const Package* imported) { imported_ = imported; }

 private:
  const Package* imported_ = nullptr;
};

// Label is a statement label (types.Label).
class Label final : public Object {
 public:
  static constexpr ObjectKind kKind = ObjectKind::Label;
  Label() : Object(kKind) {}
};

// BuiltinId tells the built-in functions apart.
enum class BuiltinId : uint8_t {
  Append,
  Cap,
  Clear,
  Close,
  Complex,
  Copy,
  Delete,
  Imag,
  Len,
  Make,
  Max,
  Min,
  New,
  Panic,
  Print,
  Println,
  Real,
  Recover,
  // package unsafe
  Add,
  Alignof,
  Offsetof,
  Sizeof,
  Slice,
  SliceData,
  String,
  StringData,
};

// Builtin is a built-in function of the universe or of package unsafe
// (types.Builtin).
class Builtin final : public Object {
 public:
  static constexpr ObjectKind kKind = ObjectKind::Builtin;
  explicit Builtin(BuiltinId id) : Object(kKind), id_(id) {}

  // Which is the built-in function the object names.
  BuiltinId Which() const { return id_; }

 private:
  BuiltinId id_;
};

// Nil is the predeclared nil (types.Nil).
class Nil final : public Object {
 public:
  static constexpr ObjectKind kKind = ObjectKind::Nil;
  Nil() : Object(kKind) {}
};

}  // namespace quarlo::gomodel::types
