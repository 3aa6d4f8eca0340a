// The unexported method names of the interfaces that the first analysed
// package mentions, kept for the whole process.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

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

// V8022_namesOfInterfaceFuncs returns the process-wide set in name order;
// nullopt while it has not been built.
std::optional<std::vector<std::string>> V8022_namesOfInterfaceFuncs();

// V8022_seedNamesOfInterfaceFuncs builds the process-wide set from names, as
// an earlier process built it, unless it exists already.
void V8022_seedNamesOfInterfaceFuncs(const std::vector<std::string>& names);

// V8022_isNameOfInterfaceFunc reports whether name is in the process-wide
// set (false while it has not been built).
bool V8022_isNameOfInterfaceFunc(std::string_view name);

}  // namespace quarlo::rules
