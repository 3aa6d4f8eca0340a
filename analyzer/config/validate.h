// Validation of one settings level: every problem is collected, none stops
// the others from being found.
#pragma once

#include <toml++/toml.h>

#include <string>

#include "analyzer/analyzerErrors/kinds.h"
#include "analyzer/config/config_model.h"

namespace quarlo::config {

// LevelInput is what the checks of a level look at: the decoded model, the
// tree it came from (to tell which keys the file wrote) and the file's path.
struct LevelInput {
  const ConfigModel& model;
  const toml::table& tree;
  const std::string& configPath;
};

// ValidateUserLevel checks what a machine-wide file may say: no working
// directory, absolute paths, plain arrays in `[analyzers.all]` and tables in
// `[analyzers.golang]`.
analyzerErrors::ConfigErrors ValidateUserLevel(const LevelInput& level);

// ValidateProjectLevel checks what a file that travels with the sources may
// say: relative paths, array settings as append/override tables.
analyzerErrors::ConfigErrors ValidateProjectLevel(const LevelInput& level);

// ValidateCommonSettings checks what every level must satisfy: value forms,
// non-negative thread counts, exclusive append/override, well-formed entries.
analyzerErrors::ConfigErrors ValidateCommonSettings(const LevelInput& level);

}  // namespace quarlo::config
