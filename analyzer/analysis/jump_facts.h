// JumpFacts: where the if statements and jump statements of a file stand,
// so that a rule can ask whether a node holds one without walking it. Loops
// nest, and a rule that walked each loop's body would walk the innermost
// bodies once per enclosing loop.
#pragma once

#include <array>
#include <vector>

#include "analyzer/analysis/context.h"
#include "gomodel/ast/ast.h"
#include "gomodel/token/position.h"

namespace quarlo::analysis {

// Jumps is a set of jump keywords, one bit each.
using Jumps = unsigned;
constexpr Jumps kJumpReturn = 1;
constexpr Jumps kJumpBreak = 2;
constexpr Jumps kJumpContinue = 4;
constexpr Jumps kJumpGoto = 8;

// JumpOf returns the keyword of a return statement or of a break, continue
// or goto statement, and 0 for any other node (fallthrough included).
Jumps JumpOf(const gomodel::ast::Node* node);

// JumpFacts indexes the if statements, jump statements and goto targets of
// the file of a syntax walk by position. "Within a node" means anywhere in
// its subtree, the node itself and function literals included.
class JumpFacts {
 public:
  // Compute indexes the tree that ctx's parents table describes.
  static JumpFacts Compute(RuleContext& ctx);

  // JumpsWithin returns the keywords of the jump statements within node.
  Jumps JumpsWithin(const gomodel::ast::Node& node) const;
  // HasIfWithin reports whether an if statement lies within node.
  bool HasIfWithin(const gomodel::ast::Node& node) const;
  // HasGotoToLabelWithin reports whether a goto within node names a label
  // that a labelled statement within node defines.
  bool HasGotoToLabelWithin(const gomodel::ast::Node& node) const;

 private:
  // gotoTarget is a goto and the labelled statement it jumps to.
  struct gotoTarget {
    gomodel::token::Pos from = gomodel::token::NoPos;
    gomodel::token::Pos to = gomodel::token::NoPos;
  };

  std::vector<gomodel::token::Pos> ifs_;
  std::array<std::vector<gomodel::token::Pos>, 4> jumps_;  // by bit number of the keyword
  std::vector<gotoTarget> gotos_;                          // gotos with a known target
};

}  // namespace quarlo::analysis
