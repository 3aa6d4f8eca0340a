// Suppression filters: the --filter values of the suppress command, which
// choose the warnings of the reports that go into the suppress file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analyzer/analyzerErrors/kinds.h"

namespace quarlo::suppression {

// kNoFilteredLine is the Line of a FilteredPosition that names no line.
inline constexpr int64_t kNoFilteredLine = -1;

// FilteredPosition is the location part of a filter: a file's base name and,
// unless it is kNoFilteredLine, a line.
struct FilteredPosition {
  std::string File;
  int64_t Line = kNoFilteredLine;

  bool operator==(const FilteredPosition&) const = default;
};

// SuppressionFileFilter is one parsed filter. A warning matches it when every
// part holds; an empty part holds for every warning.
struct SuppressionFileFilter {
  std::vector<std::string> Rules;            // rule codes; empty: any rule
  std::vector<int64_t> Levels;               // ascending, each once; empty: any level
  std::optional<FilteredPosition> Position;  // absent: any position

  bool operator==(const SuppressionFileFilter&) const = default;
};

// SuppressionFileFiltersResult is the filters parsed from a list of filter
// strings, or the error that stopped the parsing.
struct SuppressionFileFiltersResult {
  std::vector<SuppressionFileFilter> filters;
  analyzerErrors::Error error;
};

// StringsToSuppressionFileFilters parses each filter string, in order, into
// one filter. A filter string is identity[:levels][::location[:line]], each
// part optional: the identity is a rule code, a range of codes "Vxxxx-Vyyyy"
// or one of the groups GA, OWASP and ALL; levels are a list "1,3" or a range
// "1-3" of the digits 1 to 4; the location is a Go file (its base name counts)
// and the line a number. The first string that fails ends the parsing, and
// the result then holds only its error, whose text says what was wrong.
SuppressionFileFiltersResult StringsToSuppressionFileFilters(
    const std::vector<std::string>& filterStrings);

}  // namespace quarlo::suppression
