/*
 * Answers reachability questions over one SSA function's control-flow graph with an explicit-stack
 * depth-first walk. ReachableBlocks::Compute marks, by block index, every block met after leaving
 * from. CanReach reads those marks through ctx.Facts, so repeated queries from one block share one
 * computation. FirstBlocksWhere runs the same walk but collects the blocks that meet a test and
 * does not push past them. Both walks skip any popped block that isBlockOf rejects, so a block of
 * another function is never marked or returned.
 */
#include "analyzer/analysis/ssa_reach.h"

#include "analyzer/analysis/ssa_context.h"

namespace quarlo::analysis {
namespace {

namespace ssa = gomodel::ssa;

// pushSuccessors stacks the successors of block so that the first of them
// is explored first.
void pushSuccessors(const ssa::BasicBlock& block, std::vector<const ssa::BasicBlock*>& stack) {
  ssa::BlockList succs = block.Succs();
  // Pushing in reverse leaves succs[0] on top: for succs {A, B}, B is pushed and then A, so A pops
  // first.
  for (size_t i = succs.size(); i > 0; --i) stack.push_back(succs[i - 1]);
}

// isBlockOf reports whether block is at its index in fn's block list, so
// that an index from it can be trusted.
bool isBlockOf(const ssa::Function* fn, const ssa::BasicBlock& block) {
  return fn != nullptr && block.Index >= 0 &&
         static_cast<size_t>(block.Index) < fn->Blocks.size() &&
         fn->Blocks[static_cast<size_t>(block.Index)] == &block;
}

}  // namespace

ReachableBlocks ReachableBlocks::Compute(SsaRuleContext&, const ssa::BasicBlock& from) {
  ReachableBlocks out;
  out.fn_ = from.Parent();
  // A from with no parent, or not found at its own index, stops here before any walk, so nothing
  // is marked.
  if (!isBlockOf(out.fn_, from)) return out;
  out.reached_.assign(out.fn_->Blocks.size(), false);
  std::vector<const ssa::BasicBlock*> stack;
  // Only from's successors are seeded, so from is marked only when a cycle leads back to it.
  pushSuccessors(from, stack);
  while (!stack.empty()) {
    const ssa::BasicBlock* block = stack.back();
    stack.pop_back();
    // The mark is checked when a block is popped, not when it is pushed, so a block pushed by
    // several predecessors is still expanded once.
    if (!isBlockOf(out.fn_, *block) || out.reached_[static_cast<size_t>(block->Index)]) continue;
    out.reached_[static_cast<size_t>(block->Index)] = true;
    pushSuccessors(*block, stack);
  }
  return out;
}

bool ReachableBlocks::Contains(const ssa::BasicBlock& block) const {
  return isBlockOf(fn_, block) && reached_[static_cast<size_t>(block.Index)];
}

bool CanReach(SsaRuleContext& ctx, const ssa::BasicBlock& from, const ssa::BasicBlock& to) {
  // Contains checks to against from's function, so a block of another function gives false.
  return ctx.Facts<ReachableBlocks>(from).Contains(to);
}

std::vector<const ssa::BasicBlock*> FirstBlocksWhere(const ssa::BasicBlock& from,
                                                     const BlockPredicate& test) {
  std::vector<const ssa::BasicBlock*> found;
  // seen is sized by from's parent, or empty when there is none; with no parent, isBlockOf rejects
  // every popped block and found stays empty.
  std::vector<bool> seen(from.Parent() != nullptr ? from.Parent()->Blocks.size() : 0, false);
  std::vector<const ssa::BasicBlock*> stack;
  pushSuccessors(from, stack);
  while (!stack.empty()) {
    const ssa::BasicBlock* block = stack.back();
    stack.pop_back();
    if (!isBlockOf(from.Parent(), *block) || seen[static_cast<size_t>(block->Index)]) continue;
    seen[static_cast<size_t>(block->Index)] = true;
    // A block that meets test is recorded and its successors are not pushed. Blocks beyond it are
    // met only along other paths: in branches, stopping at for.loop hides for.body.
    if (test(*block)) {
      found.push_back(block);
    } else {
      pushSuccessors(*block, stack);
    }
  }
  return found;
}

}  // namespace quarlo::analysis
