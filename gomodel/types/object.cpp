/*
 * Implements the out-of-line parts of Object, TypeName and Func: the identity string used for
 * field and method lookup, printed names, alias detection and the pointer-receiver test. Each
 * reads only what SetCommon, Var::Set or Func::Set stored and the types those fields point to.
 */
#include "gomodel/types/object.h"

#include "gomodel/ast/ast.h"
#include "gomodel/types/basic.h"
#include "gomodel/types/composite.h"
#include "gomodel/types/interface.h"
#include "gomodel/types/named.h"
#include "gomodel/types/package.h"
#include "gomodel/types/signature.h"
#include "gomodel/types/typestring.h"
#include "gomodel/types/universe.h"

namespace quarlo::gomodel::types {

bool Object::Exported() const { return ast::IsExported(Name()); }

std::string Object::Id() const {
  if (Exported()) return std::string(Name());
  // An unexported name is qualified by package path, and by "_" when there is no package or its
  // path is empty: "x" in "a/b" gives "a/b.x", and with no package "_.x".
  std::string id = pkg_ != nullptr && !pkg_->Path().empty() ? std::string(pkg_->Path()) : "_";
  id += '.';
  id += Name();
  return id;
}

std::string Object::String() const { return ObjectString(this, nullptr); }

bool TypeName::IsAlias() const {
  const types::Type* t = Type();
  if (t == nullptr) return false;
  switch (t->kind()) {
    case TypeKind::Basic: {
      auto* b = static_cast<const Basic*>(t);
      // A basic-typed name declared in package unsafe is never an alias.
      if (Pkg() == Unsafe()) return false;
      // Basic types are declared in the universe only: any other name for
      // one is an alias, and byte and rune are aliases by definition.
      return Pkg() != nullptr || b->Name() != Name() || b == UniverseByte() || b == UniverseRune();
    }
    // A Named or TypeParam is not an alias only under the TypeName that is its own object; any
    // other TypeName for it is an alias.
    case TypeKind::Named:
      return static_cast<const Named*>(t)->Obj() != this;
    case TypeKind::TypeParam:
      return static_cast<const TypeParam*>(t)->Obj() != this;
    // Any other kind of type has no TypeName of its own, so a name for it is always an alias.
    default:
      return true;
  }
}

const types::Signature* Func::Signature() const { return As<types::Signature>(Type()); }

std::string Func::FullName() const {
  std::string out;
  const types::Signature* sig = Signature();
  if (sig != nullptr && sig->Recv() != nullptr) {
    out += '(';
    // Interface receivers print as "(interface).M", not with the interface's type text.
    if (Is<Interface>(sig->Recv()->Type())) {
      out += "interface";
    } else {
      WriteType(out, sig->Recv()->Type(), nullptr);
    }
    out += ").";
  } else if (Pkg() != nullptr) {
    out += Pkg()->Path();
    out += '.';
  }
  out += Name();
  return out;
}

bool Func::HasPtrRecv() const {
  const types::Signature* sig = Signature();
  if (sig == nullptr || sig->Recv() == nullptr) return false;
  // Unalias makes a receiver declared through an alias of a pointer type count as a pointer
  // receiver.
  return Is<Pointer>(Unalias(sig->Recv()->Type()));
}

}  // namespace quarlo::gomodel::types
