// Questions about the control-flow graph of an SSA function: which blocks a
// block leads to, and the first blocks along its paths that meet a test.
#pragma once

#include <functional>
#include <vector>

#include "gomodel/ssa/function.h"

namespace quarlo::analysis {

class SsaRuleContext;

// ReachableBlocks are the blocks of a function that control can reach from
// one block by following one or more successor edges. The block itself is
// among them only when it lies on a cycle.
class ReachableBlocks {
 public:
  // Compute follows the successor edges from from.
  static ReachableBlocks Compute(SsaRuleContext& ctx, const gomodel::ssa::BasicBlock& from);

  // Contains reports whether block can be reached.
  bool Contains(const gomodel::ssa::BasicBlock& block) const;

 private:
  const gomodel::ssa::Function* fn_ = nullptr;
  std::vector<bool> reached_;  // by block index
};

// CanReach reports whether control can go from one block of a function to
// another (or back to itself) along successor edges. The blocks reached from
// each from are computed once per walk.
bool CanReach(SsaRuleContext& ctx, const gomodel::ssa::BasicBlock& from,
              const gomodel::ssa::BasicBlock& to);

// BlockPredicate is a test of a basic block.
using BlockPredicate = std::function<bool(const gomodel::ssa::BasicBlock&)>;

// FirstBlocksWhere explores the blocks reached from the successors of from,
// depth first in successor order, each block once, and returns those that
// meet test in the order met. The exploration does not go beyond a block
// that meets test; from itself is explored again when a cycle leads back to
// it.
std::vector<const gomodel::ssa::BasicBlock*> FirstBlocksWhere(const gomodel::ssa::BasicBlock& from,
                                                              const BlockPredicate& test);

}  // namespace quarlo::analysis
