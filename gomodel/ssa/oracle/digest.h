// The text digest of an SSA function that the front end's oracle also
// computes (frontend/oracle/ssa): blocks with their edges and dominator
// tree, instructions with their kinds, operands, referrers and the details
// that tell instructions of one kind apart, and debug references with their
// expressions, objects and address flags. Two digests are equal when the
// model holds what go/ssa built.
#pragma once

#include <string>
#include <vector>

#include "gomodel/ssa/function.h"
#include "gomodel/token/position.h"

namespace quarlo::gomodel::ssa::oracle {

// Key identifies a function on both sides: its qualified name, " @" and the
// position of its declaration as "file:line:column" (without line
// directives), or "-".
std::string Key(const Function& fn, const token::FileSet& fset);

// Digest describes fn's body, one line per item.
std::vector<std::string> Digest(const Function& fn, const token::FileSet& fset);

}  // namespace quarlo::gomodel::ssa::oracle
