/*
 * Decides whether JSON warnings match parsed suppression filters, and keeps those that do. Each
 * part of a filter is checked by its own helper, and an empty or absent part matches any warning.
 * MatchesAnyFilter accepts a warning that any one filter matches. applyFilter always drops false
 * alarms, and with a non-empty list also drops the warnings no filter matches.
 */
#include "analyzer/suppression/filter_match.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "analyzer/suppression/path_names.h"

namespace quarlo::suppression {
namespace {

bool matchesRules(const std::vector<std::string>& rules, const std::string& code) {
  return rules.empty() || std::find(rules.begin(), rules.end(), code) != rules.end();
}

bool matchesLevels(const std::vector<int64_t>& levels, int64_t level) {
  return levels.empty() || std::find(levels.begin(), levels.end(), level) != levels.end();
}

bool matchesLine(int64_t filterLine, uint64_t line) {
  // Only -1 means no line; the sign is checked before the cast, so a value such as -2 matches no
  // line instead of wrapping to a huge number.
  return filterLine == kNoFilteredLine ||
         (filterLine >= 0 && static_cast<uint64_t>(filterLine) == line);
}

// matchesPosition compares the first position only: that is the one a
// warning is known by in a suppress file.
bool matchesPosition(const std::optional<FilteredPosition>& position,
                     const report::JsonWarning& warning) {
  if (!position.has_value()) return true;
  // A warning without positions passes any location filter.
  if (!warning.positions.has_value() || warning.positions->empty()) return true;
  const report::JsonWarningPosition& first = warning.positions->front();
  // Only base names are compared, so "/x/a.go" and "/y/a.go" both match the file "a.go".
  return matchesLine(position->Line, first.line) && BaseName(first.file) == position->File;
}

}  // namespace

bool MatchesFilter(const SuppressionFileFilter& filter, const report::JsonWarning& warning) {
  return matchesRules(filter.Rules, warning.code) && matchesLevels(filter.Levels, warning.level) &&
         matchesPosition(filter.Position, warning);
}

bool MatchesAnyFilter(const std::vector<SuppressionFileFilter>& filters,
                      const report::JsonWarning& warning) {
  return std::any_of(filters.begin(), filters.end(), [&](const SuppressionFileFilter& filter) {
    return MatchesFilter(filter, warning);
  });
}

std::vector<report::JsonWarning> applyFilter(
    std::vector<report::JsonWarning> warnings,
    const std::optional<std::vector<SuppressionFileFilter>>& filters) {
  // An empty list of filters is treated like an absent one, keeping every warning, rather than
  // matching none.
  const bool filtering = filters.has_value() && !filters->empty();
  std::erase_if(warnings, [&](const report::JsonWarning& warning) {
    // False alarms are removed even when no filters are given.
    return warning.falseAlarm || (filtering && !MatchesAnyFilter(*filters, warning));
  });
  return warnings;
}

}  // namespace quarlo::suppression
