// Def-use questions over a function's SSA form: which value each source
// expression stands for (from the debug references), which values the code
// throws away with "_ =", and whether a value is ever really used.
#pragma once

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "gomodel/ast/ast.h"
#include "gomodel/ssa/function.h"

namespace quarlo::gomodel::types {
class Object;
}  // namespace quarlo::gomodel::types

namespace quarlo::analysis {

class SsaRuleContext;

// ValueSet is a set of SSA values.
using ValueSet = std::unordered_set<const gomodel::ssa::Value*>;

// ExprValue is what a debug reference says of a source expression: the
// value that stands for it and where that is recorded.
struct ExprValue {
  const gomodel::ast::Expr* Expr = nullptr;
  // Object is the variable or function an identifier denotes, else nullptr.
  const gomodel::types::Object* Object = nullptr;
  const gomodel::ssa::Value* Value = nullptr;
  const gomodel::ssa::BasicBlock* Block = nullptr;
  int Index = 0;  // of the debug reference in Block's Instrs as go/ssa lists them
};

// ExprValues are the value references of one function (debug references of
// a value, not of an address), in block and instruction order. An
// expression referred to twice with two values stands for neither and is
// left out; twice with one value, it keeps its first reference.
class ExprValues {
 public:
  ExprValues() = default;
  ExprValues(const ExprValues&) = delete;
  ExprValues& operator=(const ExprValues&) = delete;
  ExprValues(ExprValues&&) = default;
  ExprValues& operator=(ExprValues&&) = default;

  // Compute reads the debug references of fn's blocks (not of its
  // anonymous functions, which have their own).
  static ExprValues Compute(SsaRuleContext& ctx, const gomodel::ssa::Function& fn);

  // Lookup returns the reference of e, looking through parentheses, or
  // nullptr when e has none (or an ambiguous one).
  const ExprValue* Lookup(const gomodel::ast::Expr* e) const;
  // All lists the references kept, in the order first met.
  const std::vector<ExprValue>& All() const { return all_; }

 private:
  std::vector<ExprValue> all_;
  std::unordered_map<const gomodel::ast::Expr*, size_t> index_;
};

// DiscardedValues are the values that fn's body assigns to the blank
// identifier: in an assignment with as many values as targets, the value of
// each right element whose left element is "_" (when it has a value
// reference). Function literals inside the body are not looked at.
struct DiscardedValues {
  ValueSet Values;

  // Compute walks the body of fn's FuncDecl or FuncLit, looking the values
  // up in the ExprValues of fn that ctx holds.
  static DiscardedValues Compute(SsaRuleContext& ctx, const gomodel::ssa::Function& fn);
};

// RecordedAfter reports whether later's reference comes after earlier's in
// the order control can take: at a higher index of the same block, or in
// another block that earlier's block leads to along successor edges. Within
// one block only a higher index counts, even when the block is on a cycle.
bool RecordedAfter(SsaRuleContext& ctx, const ExprValue& earlier, const ExprValue& later);

// HasOnlyDebugReferrers reports whether nothing but debug references refers
// to v (true when nothing refers to it at all).
bool HasOnlyDebugReferrers(const gomodel::ssa::Value& v);

// IsUsed reports whether v is used: it is in countedAsUsed (when given), or
// one of its referrers is neither a debug reference nor a φ-node, or is a
// φ-node that is itself used; each φ-node is looked at once. A value
// without referrers is not used.
bool IsUsed(const gomodel::ssa::Value& v, const ValueSet* countedAsUsed = nullptr);

}  // namespace quarlo::analysis
