// A function's body as go/ssa lists it, debug references included.
#pragma once

#include <span>
#include <unordered_map>
#include <vector>

#include "gomodel/arena/arena.h"
#include "gomodel/ssa/function.h"
#include "gomodel/ssa/instructions.h"

namespace quarlo::gomodel::ssa {

// Listing is one function's body with its debug references made into
// DebugRef instructions and put back where go/ssa has them: in the blocks'
// Instrs and in the Referrers of their values. The model keeps them apart
// (BasicBlock::Code, Value::CodeReferrers), so that a module's hundreds of
// thousands of them cost little until a reader needs them whole. The
// DebugRefs live as long as the Listing; the other instructions are the
// model's own.
class Listing {
 public:
  explicit Listing(const Function& fn);
  Listing(const Listing&) = delete;
  Listing& operator=(const Listing&) = delete;

  // Instrs are b's instructions as go/ssa lists them; b is a block of the
  // listed function.
  std::span<const Instruction* const> Instrs(const BasicBlock& b) const;
  // Referrers are v's referrers as go/ssa lists them: v's CodeReferrers
  // with the debug references to v among them, each at its place.
  std::vector<const Instruction*> Referrers(const Value& v) const;

 private:
  // placedRef is a debug reference and its index in the Referrers of its
  // value.
  struct placedRef {
    uint32_t at;
    const DebugRef* ref;
  };

  arena::Arena arena_;
  std::vector<const Instruction*> instrs_;
  // blockStarts_[i] is where block i's Instrs start in instrs_, and the last
  // entry is instrs_'s size.
  std::vector<size_t> blockStarts_;
  // The debug references of each value that has some in its Referrers, in
  // the order of their places.
  std::unordered_map<const Value*, std::vector<placedRef>> refsOf_;
};

}  // namespace quarlo::gomodel::ssa
