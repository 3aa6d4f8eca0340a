// The work of the suppress and filter-suppressed commands: turning reports
// into a suppress file, and removing suppressed warnings from a report.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analyzer/analyzerErrors/kinds.h"
#include "analyzer/suppression/filter.h"

namespace quarlo::suppression {

// ApplySuppressionResult tells whether every selected warning got into the
// suppress file, or the error that ended the command.
struct ApplySuppressionResult {
  bool allSuppressed = false;
  analyzerErrors::SuppressionError error;
};

// ApplySuppression adds the keys of the warnings of reportPaths ("-": one
// report read from standard input) that filters select, false alarms never,
// to the suppress file output ("-": standard output, which is then muted for
// everything else). An existing file at output is extended, never truncated.
// Unless output is "-", a summary line is printed. allSuppressed is false when
// some selected warnings lacked the data a key needs.
ApplySuppressionResult ApplySuppression(
    const std::vector<std::string>& reportPaths, const std::string& output,
    const std::optional<std::vector<SuppressionFileFilter>>& filters);

// FilterReportBySuppressFiles removes from the report at reportPath ("-":
// standard input) every warning that suppressFiles list and saves the rest of
// the report to output ("-": standard output).
analyzerErrors::SuppressionError FilterReportBySuppressFiles(
    const std::string& reportPath, const std::string& output,
    const std::vector<std::string>& suppressFiles);

}  // namespace quarlo::suppression
