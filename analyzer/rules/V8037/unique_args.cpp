/*
 * Holds the standard-library functions whose arguments at two indexes should differ, as one table
 * built on first use, and finds an entry by scanning that table in order. Every entry has an empty
 * receiver and exactly two indexes, and builtins are listed under the package name "builtin".
 */
#include "analyzer/rules/V8037/unique_args.h"

namespace quarlo::rules {

std::span<const stringArgChecker> annotatedFuncsWithUniqueArgs() {
  // A function-local static is built once, on the first call (its initialization is thread-safe
  // under C++11), and lives until the program ends, so the returned span and the pointers that
  // findUniqueArgsEntry hands out stay valid.
  static const std::vector<stringArgChecker> table = {
      {"strings", "", "Contains", {0, 1}},
      {"strings", "", "ContainsAny", {0, 1}},
      {"strings", "", "ContainsRune", {0, 1}},
      {"strings", "", "HasPrefix", {0, 1}},
      {"strings", "", "HasSuffix", {0, 1}},
      {"strings", "", "EqualFold", {0, 1}},
      {"strings", "", "Compare", {0, 1}},
      {"strings", "", "Index", {0, 1}},
      {"strings", "", "LastIndex", {0, 1}},
      {"strings", "", "SplitAfter", {0, 1}},
      {"strings", "", "SplitAfterN", {0, 1}},
      {"strings", "", "Split", {0, 1}},
      {"strings", "", "SplitN", {0, 1}},
      {"strings", "", "Replace", {1, 2}},
      {"bytes", "", "Contains", {0, 1}},
      {"bytes", "", "ContainsAny", {0, 1}},
      {"bytes", "", "ContainsRune", {0, 1}},
      {"bytes", "", "Compare", {0, 1}},
      {"bytes", "", "EqualFold", {0, 1}},
      {"bytes", "", "Equal", {0, 1}},
      {"bytes", "", "Split", {0, 1}},
      {"bytes", "", "SplitAfter", {0, 1}},
      {"bytes", "", "SplitAfterN", {0, 1}},
      {"bytes", "", "Replace", {1, 2}},
      {"bytes", "", "HasSuffix", {0, 1}},
      {"bytes", "", "LastIndex", {0, 1}},
      {"bytes", "", "HasPrefix", {0, 1}},
      {"bytes", "", "SplitN", {0, 1}},
      {"go/types", "", "Identical", {0, 1}},
      {"go/types", "", "IdenticalIgnoreTags", {0, 1}},
      {"image/draw", "", "Draw", {0, 2}},
      {"slices", "", "Equal", {0, 1}},
      {"slices", "", "EqualFunc", {0, 1}},
      {"maps", "", "Equal", {0, 1}},
      {"maps", "", "EqualFunc", {0, 1}},
      {"reflect", "", "DeepEqual", {0, 1}},
      {"reflect", "", "Copy", {0, 1}},
      {"math", "", "Max", {0, 1}},
      {"math", "", "Min", {0, 1}},
      {"cmp", "", "Equal", {0, 1}},
      {"builtin", "", "copy", {0, 1}},
      {"builtin", "", "min", {0, 1}},
      {"builtin", "", "max", {0, 1}},
  };
  // The vector converts to a span of const entries that views its storage without copying it.
  return table;
}

const stringArgChecker* findUniqueArgsEntry(std::string_view pkg, std::string_view receiver,
                                            std::string_view name) {
  for (const stringArgChecker& entry : annotatedFuncsWithUniqueArgs()) {
    // All three keys must match exactly: "types" does not find "go/types", and a non-empty
    // receiver finds nothing even for a listed name. The table has no duplicate key, so the first
    // match is the only one.
    if (entry.Package == pkg && entry.Receiver == receiver && entry.Name == name) return &entry;
  }
  return nullptr;
}

}  // namespace quarlo::rules
