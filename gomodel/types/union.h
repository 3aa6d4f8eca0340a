// Unions of type terms in constraints (types.Union, types.Term).
#pragma once

#include <span>

#include "gomodel/types/type.h"

namespace quarlo::gomodel::types {

// Term is one term of a union or of a type set (types.Term): the type
// itself, or with Tilde every type whose underlying type is Type. In a type
// set a Term whose Type is nullptr stands for every type.
struct Term {
  bool Tilde = false;
  const types::Type* Type = nullptr;
};

// Union is T1 | ~T2 | ... as it is written in a constraint (types.Union).
class Union final : public Type {
 public:
  static constexpr TypeKind kKind = TypeKind::Union;
  Union() : Type(kKind) {}

  int Len() const { return static_cast<int>(terms_.size()); }
  const types::Term& Term(int i) const { return terms_[i]; }
  std::span<const types::Term> Terms() const { return terms_; }
  void SetTerms(std::span<const types::Term> terms) { terms_ = terms; }

 private:
  std::span<const types::Term> terms_;
};

}  // namespace quarlo::gomodel::types
