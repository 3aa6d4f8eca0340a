// Where the suppress and filter-suppressed commands write when no output is
// named: the working directory.
#pragma once

#include <string>
#include <string_view>

#include "analyzer/analyzerErrors/kinds.h"

namespace quarlo::suppression {

// DefaultPathResult is a default output path, or why none could be found.
struct DefaultPathResult {
  std::string path;
  analyzerErrors::SuppressionError error;
};

// GetDefaultOutputSuppressionFilePath returns config::kSuppressFileName in the
// working directory; when the working directory is unknown, a
// Suppression_DefaultPathDefindingError with the reason as underlying error.
DefaultPathResult GetDefaultOutputSuppressionFilePath();

// FilteredReportName returns the base name of reportPath with ".filtered"
// before its final extension: "Veltrix.filtered.json" for "out/Veltrix.json",
// "report.filtered" for "report".
std::string FilteredReportName(std::string_view reportPath);

// GetDefaultFilteredReportPath returns FilteredReportName(reportPath) in the
// working directory (not next to the report), or the error of
// GetDefaultOutputSuppressionFilePath.
DefaultPathResult GetDefaultFilteredReportPath(std::string_view reportPath);

}  // namespace quarlo::suppression
