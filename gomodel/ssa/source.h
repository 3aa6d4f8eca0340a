// The source functions of a package, filed by the file that declares them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "gomodel/ssa/program.h"
#include "gomodel/token/position.h"

namespace quarlo::gomodel::ssa {

// FunctionsByFile maps a file name to the functions declared in it.
using FunctionsByFile = std::map<std::string, std::vector<const Function*>>;

// GroupSourceFunctionsByFile files the functions with bodies that pkg
// declares: its function members and the implementations of the method
// sets of its named types and of their pointers, each once, under the file
// name of the function's position (with line directives applied). Functions
// whose position has no file, and anonymous functions, are not filed. The
// result is empty when pkg or fset is nullptr.
FunctionsByFile GroupSourceFunctionsByFile(const Package* pkg, const token::FileSet* fset);

}  // namespace quarlo::gomodel::ssa
