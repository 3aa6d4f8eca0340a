// The texts of V8013's warnings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarlo::rules {

// formatWarningTexts is a warning's short message and its detailed text,
// which names the called function.
struct formatWarningTexts {
  std::string message;
  std::string detailed;
};

// ArgumentCountTexts tells that funcName's format uses up to expected
// arguments where present are passed.
formatWarningTexts ArgumentCountTexts(std::string_view funcName, int expected, int present);

// UnreferencedArgumentsTexts lists the arguments of funcName that its
// format leaves unused.
formatWarningTexts UnreferencedArgumentsTexts(std::string_view funcName,
                                              const std::vector<int>& ignored);

}  // namespace quarlo::rules
