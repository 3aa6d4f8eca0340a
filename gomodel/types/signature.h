// Function types (types.Signature).
#pragma once

#include <cstddef>
#include <cstdint>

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
  TypeParamList RecvTypeParams() const { return {recvTypeParams_, recvTypeParamCount_}; }
  // TypeParams are the type parameters of a generic function.
  TypeParamList TypeParams() const { return {typeParams_, typeParamCount_}; }
  const Tuple* Params() const { return params_; }
  const Tuple* Results() const { return results_; }
  // Variadic reports whether the last parameter is ...T (its type is then
  // []T, or string for append's special case).
  bool Variadic() const { return variadic_; }

  // kMaxRecvTypeParams bounds the type parameters of a receiver.
  static constexpr size_t kMaxRecvTypeParams = UINT16_MAX;

  void SetRecv(const Var* recv) { recv_ = recv; }
  // SetTypeParams takes at most kMaxRecvTypeParams receiver type
  // parameters.
  void SetTypeParams(TypeParamList recvTypeParams, TypeParamList typeParams) {
    recvTypeParams_ = recvTypeParams.data();
    recvTypeParamCount_ = static_cast<uint16_t>(recvTypeParams.size());
    typeParams_ = typeParams.data();
    typeParamCount_ = static_cast<uint32_t>(typeParams.size());
  }
  // SetParams takes non-null tuples.
  void SetParams(const Tuple* params, const Tuple* results, bool variadic) {
    params_ = params;
    results_ = results;
    variadic_ = variadic;
  }

 private:
  // The small fields come first, to fill the padding after the kind, and
  // the type parameter lists, empty but for generic code, are kept as a
  // pointer and a count each: a signature takes 48 bytes rather than 64
  // (golang.org/x/tools has 51 thousand).
  bool variadic_ = false;
  uint16_t recvTypeParamCount_ = 0;
  uint32_t typeParamCount_ = 0;
  const Var* recv_ = nullptr;
  const TypeParam* const* recvTypeParams_ = nullptr;
  const TypeParam* const* typeParams_ = nullptr;
  const Tuple* params_ = nullptr;
  const Tuple* results_ = nullptr;
};

}  // namespace quarlo::gomodel::types
