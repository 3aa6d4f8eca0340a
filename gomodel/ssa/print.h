// The text form of SSA functions and instructions, laid out as go/ssa
// prints them (Function.WriteTo, Instruction.String), for debugging.
#pragma once

#include <string>

#include "gomodel/ssa/function.h"
#include "gomodel/token/position.h"

namespace quarlo::gomodel::ssa {

// InstructionString is the instruction as go/ssa prints it, without the
// name of the value it defines: "t0 + 1:int", "return t2", "jump 3".
std::string InstructionString(const Instruction& instr, const token::FileSet& fset);

// WriteFunction appends fn's listing to out: a header of comments (name,
// package, location, parent, free variables, locals), the signature and
// then every block with its instructions, types right-aligned.
void WriteFunction(std::string& out, const Function& fn, const token::FileSet& fset);

}  // namespace quarlo::gomodel::ssa
