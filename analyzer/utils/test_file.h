// Telling Go test files by their names.
#pragma once

#include <string_view>

namespace quarlo::utils {

// IsTestFile reports whether filename names a Go test file ("_test.go").
bool IsTestFile(std::string_view filename);

}  // namespace quarlo::utils
