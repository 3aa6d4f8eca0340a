// The standard-library functions whose arguments at some indexes are meant
// to differ, for V8037.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace quarlo::rules {

// stringArgChecker names a function by its package's import path, its
// receiver (empty for a function) and its name, with the zero-based indexes
// of the arguments that must not be the same.
struct stringArgChecker {
  std::string_view Package;
  std::string_view Receiver;
  std::string_view Name;
  std::vector<int> ArgIndexes;
};

// annotatedFuncsWithUniqueArgs is the table of such functions, searched in
// order: strings.Contains(s, s) is always true, bytes.Equal(a, a) too.
std::span<const stringArgChecker> annotatedFuncsWithUniqueArgs();

// findUniqueArgsEntry returns the first entry of the table with this
// package, receiver and name, or nullptr.
const stringArgChecker* findUniqueArgsEntry(std::string_view pkg, std::string_view receiver,
                                            std::string_view name);

}  // namespace quarlo::rules
