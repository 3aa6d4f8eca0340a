// The check of a run's suppress files before anything is analysed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analyzer/analyzerErrors/kinds.h"

namespace quarlo::suppression {

// CheckSuppressionFiles reads every one of files and returns the first
// failure, so that a run whose suppress files cannot be applied stops before
// it analyses anything. The project's default suppress file in projectDir is
// the exception: it was not asked for by name, so its failure is written to
// the log as a warning and to standard error, and the run goes on without it.
analyzerErrors::SuppressionError CheckSuppressionFiles(const std::vector<std::string>& files,
                                                       std::string_view projectDir);

}  // namespace quarlo::suppression
