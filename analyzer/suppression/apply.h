// Applying suppress files to the warnings of a run or of a report.
#pragma once

#include <string>
#include <vector>

#include "analyzer/analysis/diagnostic.h"
#include "analyzer/analyzerErrors/kinds.h"
#include "analyzer/report/report.h"

namespace quarlo::suppression {

// FilterOrMarkDiags applies suppressFiles, in order, to diagnostics. Filtering
// removes every diagnostic that an entry of a file lists, keeping the order of
// the others, and removes it once however many entries or files list it.
// Marking instead keeps them all and appends the path of each suppress file
// to SuppressedBy once per matching entry. A file that cannot be read is
// passed over: the run has checked its suppress files before it began.
void FilterOrMarkDiags(std::vector<analysis::Diagnostic>& diagnostics,
                       const std::vector<std::string>& suppressFiles, bool markingInsteadFiltering);

// filterJsonWarnings removes from warnings, keeping the order of the others,
// every warning that an entry of one of suppressFiles lists. A file that cannot
// be read stops it with that file's error and leaves warnings as they were.
analyzerErrors::SuppressionError filterJsonWarnings(std::vector<report::JsonWarning>& warnings,
                                                    const std::vector<std::string>& suppressFiles);

}  // namespace quarlo::suppression
