// Preprocessing of one settings level: decoding, validation and the
// normalisations that make levels comparable before they are merged.
#pragma once

#include <toml++/toml.h>

#include <string>
#include <string_view>

#include "analyzer/analyzerErrors/kinds.h"
#include "analyzer/config/config_model.h"

namespace quarlo::config {

// LevelSource tells where a level came from.
struct LevelSource {
  std::string_view level;  // "default", "user", "project" or "CLI"
  std::string configPath;  // the file as errors name it; empty for the defaults
  std::string fileDir;     // the base of the file's relative paths
};

// PreprocessedLevel is a level ready to be merged, or the errors that stop
// the run; the model is meaningful only when errors is empty.
struct PreprocessedLevel {
  ConfigModel model;
  analyzerErrors::ConfigErrors errors;
};

// PreprocessLevel prunes and decodes tree, validates it, settles the
// source-tree root, folds `[analyzers.all]` into `[analyzers.golang]` and
// resolves relative paths against the file's directory or `working-directory`.
PreprocessedLevel PreprocessLevel(toml::table tree, const LevelSource& source,
                                  const std::string& projectDir);

// PreprocessModel does the same for a level that exists only as a model;
// tree tells which keys it wrote.
PreprocessedLevel PreprocessModel(ConfigModel model, const toml::table& tree,
                                  const LevelSource& source, const std::string& projectDir);

// FoldAllIntoGolang merges `[analyzers.all]` below `[analyzers.golang]` and
// removes it.
void FoldAllIntoGolang(AnalyzersSettings& analyzers);

// ResolveRelativePaths makes the paths of `[analyzers.golang]` absolute
// against base.
void ResolveRelativePaths(AnalyzerSettings& golang, const std::string& base);

}  // namespace quarlo::config
