#include "gomodel/types/type.h"

#include "gomodel/types/named.h"
#include "gomodel/types/typestring.h"

namespace quarlo::gomodel::types {

const Type* Type::Underlying() const {
  switch (kind_) {
    case TypeKind::Named:
      return static_cast<const Named*>(this)->DeclaredUnderlying();
    case TypeKind::TypeParam: {
      // The constraint may be a Named interface; its underlying interface is
      // what the parameter's operations see.
      const Type* constraint = static_cast<const TypeParam*>(this)->Constraint();
      return constraint == nullptr ? nullptr : constraint->Underlying();
    }
    case TypeKind::Alias: {
      const Type* actual = Unalias(this);
      return actual == nullptr ? nullptr : actual->Underlying();
    }
    default:
      return this;
  }
}

std::string Type::String() const { return TypeString(this, nullptr); }

const Type* Unalias(const Type* t) {
  // The snapshot reader refuses alias chains that do not end; the bound
  // keeps a hand-built cycle from looping.
  for (int steps = 0; steps < 1 << 16; ++steps) {
    const Alias* a = As<Alias>(t);
    if (a == nullptr) return t;
    t = a->Rhs();
  }
  return nullptr;
}

}  // namespace quarlo::gomodel::types
