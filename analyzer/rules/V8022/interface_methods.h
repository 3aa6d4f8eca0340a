// The unexported method names of the interfaces that the first analysed
// package mentions, kept for the whole process.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace quarlo::gomodel::types {
struct Info;
}  // namespace quarlo::gomodel::types

namespace quarlo::rules {

// collectInterfaceMethodNames returns the names of the explicit methods,
// unexported and not "_", of every interface type (literal or named) that
// info records as the type of an expression.
std::unordered_set<std::string> collectInterfaceMethodNames(const gomodel::types::Info* info);

// V8022_buildNamesOfInterfaceFuncs builds the process-wide set from info
// unless it exists already. The first caller's package decides it; later
// calls, from any thread, change nothing.
void V8022_buildNamesOfInterfaceFuncs(const gomodel::types::Info* info);

// V8022_isNameOfInterfaceFunc reports whether name is in the process-wide
// set (false while it has not been built).
bool V8022_isNameOfInterfaceFunc(std::string_view name);

}  // namespace quarlo::rules
