// A cautious syntactic test of whether the code within a span of a file may
// change what an expression reads.
#pragma once

#include <functional>

#include "gomodel/ast/ast.h"

namespace quarlo::analysis {
class RuleContext;
}  // namespace quarlo::analysis

namespace quarlo::utils {

// ModificationOptions are the bits that make IsModifiedBetween more
// cautious; 0 is the plainest scan.
enum ModificationOptions : unsigned {
  // A call R.m(...) whose receiver R is a modifying expression modifies,
  // unless R is a selector expression whose dotted name the target reads.
  MethodCallOnTarget = 1,
  // A call R.m(...) whose receiver R is a selector expression whose dotted
  // name the target reads modifies.
  MethodCallOnTargetSelector = 2,
  // A call with any modifying argument modifies, whatever the parameter.
  TargetAsArgument = 4,
  // A call of a method named exactly Lock or Wait modifies.
  LockOrWaitCall = 8,
  // A call whose callee is an identifier of function type modifies.
  PlainFunctionCall = 16,
  // A call with an identifier argument of function type modifies.
  FunctionValueArgument = 32,
  // A selector expression the target does not read still leads to the
  // target when its base does.
  FieldOfTarget = 64,
  // A receive operation modifies.
  ChannelReceive = 256,
};

// IsModifiedBetween reports whether some node lying wholly within the span
// from the start of start to the end of end (both included, and possibly the
// same node) may modify an object, field or selector path that target reads:
// an assignment or increment of it, a pointer to it passed to a pointer or
// interface parameter, and the calls that options add. Identifiers without
// type information lead to no target; when start is not in ctx's file
// nothing is scanned and the answer is false.
bool IsModifiedBetween(const gomodel::ast::Expr& target, const gomodel::ast::Node& start,
                       const gomodel::ast::Node& end, const analysis::RuleContext& ctx,
                       unsigned options);

// InspectNodesBetween calls fn, depth-first in source order, on every node of
// the file holding start that lies wholly within the span from the start of
// start to the end of end; fn returns whether to descend into the node.
// Nodes that only overlap the span are passed through to their children.
// The file is found through ctx's parent map; without one nothing is
// inspected.
void InspectNodesBetween(const gomodel::ast::Node& start, const gomodel::ast::Node& end,
                         const analysis::RuleContext& ctx,
                         const std::function<bool(const gomodel::ast::Node&)>& fn);

}  // namespace quarlo::utils
