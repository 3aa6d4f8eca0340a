/*
 * Builds the short and detailed warning texts for V8013's two format mismatches, and only the
 * detailed text names the called function.
 */
#include "analyzer/rules/V8013/messages.h"

#include "analyzer/rules/V8013/analyze_format.h"

namespace quarlo::rules {

formatWarningTexts ArgumentCountTexts(std::string_view funcName, int expected, int present) {
  // The counts are built once and appended to both texts; expected 2 and present 3 give "Expected:
  // 2, present: 3.".
  std::string counts =
      "Expected: " + std::to_string(expected) + ", present: " + std::to_string(present) + ".";
  return {
      "Incorrect format. A different number of format items is expected. " + counts,
      "Incorrect format. A different number of format items is expected while calling the '" +
          std::string(funcName) + "' function. " + counts,
  };
}

formatWarningTexts UnreferencedArgumentsTexts(std::string_view funcName,
                                              const std::vector<int>& ignored) {
  // The list is built once and shared by both texts.
  std::string list = intsToQuotedString(ignored);
  return {
      "Incorrect format. Some arguments are not referenced by the format string. Indexes of "
      "ignored arguments: " +
          list + ".",
      "Incorrect format. Some arguments are not referenced by the format string while calling "
      "the '" +
          std::string(funcName) + "' function. Indexes of ignored arguments " + list + ".",
  };
}

}  // namespace quarlo::rules
