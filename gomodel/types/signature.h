// Function types (types.Signature).
#pragma once

#include "gomodel/types/composite.h"
#include "gomodel/types/type.h"

namespace quarlo::gomodel::types {

// Signature is the type of a function or method (types.Signature). Params
// and Results are never nullptr: a signature without any has empty tuples.
class Signature final : public Type {
 public:
  static constexpr TypeKind kKind = TypeKind::Signature;
  Signature() : Type(kKind) {}

  // Recv is the receiver of a method, nullptr for a function. A method of an
  // interface has the interface (or the Named defining it) as its receiver.
  const Var* Recv() const { return recv_; }
  // RecvTypeParams are the type parameters of a generic receiver.
  TypeParamList RecvTypeParams() const { return recvTypeParams_; }
  // TypeParams are the type parameters of a generic function.
  TypeParamList TypeParams() const { return typeParams_; }
  const Tuple* Params() const { return params_; }
  const Tuple* Results() const { return results_; }
  // Variadic reports whether the last parameter is ...T (its type is then
  // []T, or string for append's special case).
  bool Variadic() const { return variadic_; }

  void SetRecv(const Var* recv) { recv_ = recv; }
  void SetTypeParams(TypeParamList recvTypeParams, TypeParamList typeParams) {
    recvTypeParams_ = recvTypeParams;
    typeParams_ = typeParams;
  }
  // SetParams takes non-null tuples.
  void SetParams(const Tuple* params, const Tuple* results, bool variadic) {
    params_ = params;
    results_ = results;
    variadic_ = variadic;
  }

 private:
  // variadic_ comes first, to fill the padding after the kind: a signature
  // takes 64 bytes rather than 72 (golang.org/x/tools has 51 thousand).
  bool variadic_ = false;
  const Var* recv_ = nullptr;
  TypeParamList recvTypeParams_;
  TypeParamList typeParams_;
  const Tuple* params_ = nullptr;
  const Tuple* results_ = nullptr;
};

}  // namespace quarlo::gomodel::types
