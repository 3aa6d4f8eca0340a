// Initialize: builds the final Config of a run from defaults, settings files and flags.
#pragma once

#include <vector>

#include "analyzer/analyzerErrors/kinds.h"
#include "analyzer/config/analysis_flags.h"
#include "analyzer/config/config.h"

namespace quarlo::config {

// Initialize reads and merges the settings levels with the command-line flags and
// installs the process-wide Config. Returns every settings error found, empty on
// success. Once the merged settings have been turned into a Config it is
// installed, also when a later step (the flags, the final checks) fails.
analyzerErrors::ConfigErrors Initialize(const std::vector<RuleInfo>& catalog,
                                        const AnalysisCliFlags& flags);

}  // namespace quarlo::config
