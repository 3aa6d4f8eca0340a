#include "gomodel/types/selection.h"

#include "gomodel/types/object.h"
#include "gomodel/types/signature.h"

namespace quarlo::gomodel::types {
namespace {

// copyVar is a new variable like v but of type t.
const Var* copyVar(const Var& v, const types::Type* t, arena::Arena& arena) {
  Var* copy = arena.New<Var>();
  copy->SetCommon(v.Name(), v.Pkg(), v.Pos(), t, v.Parent(), v.ScopePos());
  copy->Set(v.Kind(), v.Embedded(), v.Origin());
  return copy;
}

// copySignature is a new signature with sig's parameters and results.
Signature* copySignature(const Signature& sig, arena::Arena& arena) {
  Signature* copy = arena.New<Signature>();
  copy->SetRecv(sig.Recv());
  copy->SetTypeParams(sig.RecvTypeParams(), sig.TypeParams());
  copy->SetParams(sig.Params(), sig.Results(), sig.Variadic());
  return copy;
}

// methodExpr is the signature of T.m: m's, without receiver and with a first
// parameter of type recv.
const Signature* methodExpr(const Signature& sig, const types::Type* recv, arena::Arena& arena) {
  Signature* copy = copySignature(sig, arena);
  copy->SetRecv(nullptr);
  std::span<const Var* const> params = sig.Params()->Variables();
  const Var** vars = arena.NewArray<const Var*>(params.size() + 1);
  vars[0] = copyVar(*sig.Recv(), recv, arena);
  for (size_t i = 0; i < params.size(); ++i) vars[i + 1] = params[i];
  Tuple* tuple = arena.New<Tuple>();
  tuple->SetVariables({vars, params.size() + 1});
  copy->SetParams(tuple, sig.Results(), sig.Variadic());
  return copy;
}

}  // namespace

const types::Type* Selection::Type(arena::Arena& arena) const {
  const Signature* sig = obj_ == nullptr ? nullptr : As<Signature>(obj_->Type());
  if (sig == nullptr || sig->Recv() == nullptr || kind_ == SelectionKind::FieldVal) {
    return obj_ == nullptr ? nullptr : obj_->Type();
  }
  if (kind_ == SelectionKind::MethodExpr) return methodExpr(*sig, recv_, arena);
  Signature* copy = copySignature(*sig, arena);
  copy->SetRecv(copyVar(*sig->Recv(), recv_, arena));
  return copy;
}

}  // namespace quarlo::gomodel::types
