// The configuration levels: finding, reading, preprocessing and merging them.
#pragma once

#include <string>

#include "analyzer/analyzerErrors/kinds.h"
#include "analyzer/config/analysis_flags.h"
#include "analyzer/config/config_model.h"

namespace quarlo::config {

// MergedSettings is the outcome of LoadSettingsLevels: the merged model, or
// the errors of the first level that failed.
struct MergedSettings {
  ConfigModel model;
  analyzerErrors::ConfigErrors errors;
};

// LoadSettingsLevels reads the default, project, explicit and user levels,
// preprocesses each, and merges them from the weakest to the strongest.
MergedSettings LoadSettingsLevels(const AnalysisCliFlags& flags);

}  // namespace quarlo::config
