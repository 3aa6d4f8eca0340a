// Choosing the warnings of JSON reports with suppression filters.
#pragma once

#include <optional>
#include <vector>

#include "analyzer/report/report.h"
#include "analyzer/suppression/filter.h"

namespace quarlo::suppression {

// MatchesFilter reports whether every part of filter holds for warning: its
// Rules are empty or hold the warning's code, its Levels are empty or hold the
// warning's level, and its Position is absent, or the warning has no position,
// or the base name of the warning's first file is the filter's file and the
// filter names no line or the first position's line.
bool MatchesFilter(const SuppressionFileFilter& filter, const report::JsonWarning& warning);

// MatchesAnyFilter reports whether at least one of filters matches warning.
bool MatchesAnyFilter(const std::vector<SuppressionFileFilter>& filters,
                      const report::JsonWarning& warning);

// applyFilter keeps, in order, the warnings that are not false alarms and, when
// filters are given, that at least one filter matches. Absent filters, and an
// empty list of them, keep every warning that is not a false alarm.
std::vector<report::JsonWarning> applyFilter(
    std::vector<report::JsonWarning> warnings,
    const std::optional<std::vector<SuppressionFileFilter>>& filters);

}  // namespace quarlo::suppression
