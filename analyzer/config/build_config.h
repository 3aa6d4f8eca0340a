// Building the final Config from the merged settings and the command line.
#pragma once

#include <string>
#include <vector>

#include "analyzer/analyzerErrors/kinds.h"
#include "analyzer/config/analysis_flags.h"
#include "analyzer/config/config.h"
#include "analyzer/config/config_model.h"

namespace quarlo::config {

// BuildConfig fills config from `[analyzers.golang]` of the merged model.
// Fails only when an analysis-path glob cannot be compiled.
analyzerErrors::ConfigError BuildConfig(const ConfigModel& merged,
                                        const std::vector<RuleInfo>& catalog,
                                        const std::string& projectDir, Config& config);

// ApplyCliFlags lets every given flag replace the settings value. Fails when a
// glob cannot be compiled or when the rule flag disables every rule.
analyzerErrors::ConfigError ApplyCliFlags(const AnalysisCliFlags& flags,
                                          const std::vector<RuleInfo>& catalog, Config& config);

// FinalChecks reports settings that cannot work together and puts the
// path-selection lists in lookup order, the entry given last first.
analyzerErrors::ConfigErrors FinalChecks(Config& config);

}  // namespace quarlo::config
