// Reachability and the first blocks that meet a test, over the control-flow
// graphs of the fixture's loopSum, branches and phiCycle as the real front
// end builds them. Blocks are named by their comments, each unique in these
// functions.
#include "analyzer/analysis/ssa_reach.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "analyzer/analysis/facts_test_support.h"

namespace quarlo::analysis {
namespace {

namespace ssa = gomodel::ssa;
using ::testing::ElementsAreArray;

// blockOf is the block of the fixture function fn with that comment.
const ssa::BasicBlock& blockOf(const std::string& fn, const std::string& comment) {
  const ssa::BasicBlock* found = nullptr;
  for (const ssa::BasicBlock* block : testing::FactsFunction(fn).Blocks) {
    if (block->Comment != comment) continue;
    if (found != nullptr) throw std::runtime_error("two " + comment + " blocks in " + fn);
    found = block;
  }
  if (found == nullptr) throw std::runtime_error("no " + comment + " block in " + fn);
  return *found;
}

std::vector<std::string> comments(const std::vector<const ssa::BasicBlock*>& blocks) {
  std::vector<std::string> out;
  for (const ssa::BasicBlock* block : blocks) out.emplace_back(block->Comment);
  return out;
}

struct reachCase {
  std::string fn, from, to;
  bool reached;
};

TEST(CanReach, FollowsSuccessorEdgesOnly) {
  const std::vector<reachCase> cases = {
      {"loopSum", "entry", "for.loop", true},
      {"loopSum", "entry", "for.done", true},
      {"loopSum", "for.body", "for.done", true},
      {"loopSum", "for.done", "for.loop", false},  // no edge leads back
      {"loopSum", "for.loop", "entry", false},
      {"loopSum", "for.loop", "for.loop", true},  // through the body
      {"loopSum", "entry", "entry", false},       // on no cycle
      {"branches", "if.then", "if.done", true},
      {"branches", "if.then", "if.else", false},
      {"branches", "if.else", "if.then", false},
      {"branches", "for.body", "if.done", true},
      {"branches", "for.body", "if.then", false},
      {"branches", "if.done", "if.done", false},
  };
  testing::SsaContext s;
  for (const reachCase& c : cases) {
    SCOPED_TRACE(c.fn + ": " + c.from + " -> " + c.to);
    EXPECT_EQ(CanReach(s.ctx, blockOf(c.fn, c.from), blockOf(c.fn, c.to)), c.reached);
  }
}

TEST(CanReach, ABlockOfAnotherFunctionIsNeverReached) {
  testing::SsaContext s;
  EXPECT_FALSE(CanReach(s.ctx, blockOf("loopSum", "entry"), blockOf("branches", "if.done")));
}

TEST(CanReach, TheBlocksReachedFromABlockAreComputedOncePerWalk) {
  testing::SsaContext s;
  const ssa::BasicBlock& entry = blockOf("branches", "entry");
  const ReachableBlocks& first = s.ctx.Facts<ReachableBlocks>(entry);
  CanReach(s.ctx, entry, blockOf("branches", "if.done"));
  CanReach(s.ctx, entry, blockOf("branches", "if.then"));
  EXPECT_EQ(&s.ctx.Facts<ReachableBlocks>(entry), &first);
  CanReach(s.ctx, blockOf("branches", "if.then"), entry);
  EXPECT_NE(&s.ctx.Facts<ReachableBlocks>(blockOf("branches", "if.then")), &first);
}

// firstCase explores from one block of fn and stops at the blocks whose
// comment is in stopAt.
struct firstCase {
  std::string fn, from;
  std::set<std::string> stopAt;
  std::vector<std::string> found;
};

TEST(FirstBlocksWhere, ReturnsTheFirstBlocksOfEachPathThatMeetTheTest) {
  const std::vector<firstCase> cases = {
      // if.then comes first: an If's true successor is explored first.
      {"branches", "entry", {"if.then", "for.body"}, {"if.then", "for.body"}},
      {"branches", "entry", {"if.then", "if.done"}, {"if.then", "if.done"}},
      // Reached along both arms, met once.
      {"branches", "entry", {"if.done"}, {"if.done"}},
      // for.body lies beyond for.loop, which stops the exploration.
      {"branches", "entry", {"for.loop", "for.body"}, {"for.loop"}},
      // The start is met again through the loop.
      {"branches", "for.loop", {"for.loop"}, {"for.loop"}},
      {"branches", "entry", {"entry"}, {}},
      {"branches", "if.done", {"if.done", "entry"}, {}},
      {"branches", "entry", {}, {}},
      {"phiCycle", "for.body", {"for.loop", "for.done"}, {"for.loop"}},
      {"phiCycle", "for.body", {"if.done", "for.done"}, {"if.done"}},
  };
  for (const firstCase& c : cases) {
    SCOPED_TRACE(c.fn + " from " + c.from);
    auto test = [&c](const ssa::BasicBlock& b) {
      return c.stopAt.contains(std::string(b.Comment));
    };
    EXPECT_THAT(comments(FirstBlocksWhere(blockOf(c.fn, c.from), test)), ElementsAreArray(c.found));
  }
}

TEST(FirstBlocksWhere, LooksAtEachBlockOnce) {
  std::vector<std::string> tested;
  auto test = [&tested](const ssa::BasicBlock& b) {
    tested.emplace_back(b.Comment);
    return false;
  };
  EXPECT_TRUE(FirstBlocksWhere(blockOf("phiCycle", "entry"), test).empty());
  std::set<std::string> distinct(tested.begin(), tested.end());
  EXPECT_EQ(distinct.size(), tested.size());
  // Every block but the entry, which no edge leads back to.
  EXPECT_EQ(tested.size(), testing::FactsFunction("phiCycle").Blocks.size() - 1);
}

}  // namespace
}  // namespace quarlo::analysis
