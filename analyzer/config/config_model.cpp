/*
 * Gives an array setting its list and builds the built-in default level, which sets the common
 * keys and [analyzers.golang]; [analyzers.all] and the other golang lists stay unset.
 */
#include "analyzer/config/config_model.h"

#include "analyzer/config/selections.h"

namespace quarlo::config {

const std::vector<std::string>& SliceWithMergeTypeChoise::Entries() const {
  // A static empty list lets the empty case return a reference that stays valid; Override wins
  // when both lists are set.
  static const std::vector<std::string> kNone;
  if (Override.has_value()) return *Override;
  if (Append.has_value()) return *Append;
  return kNone;
}

ConfigModel DefaultConfigModel() {
  ConfigModel model;
  model.CommonSettings.Version = 1;
  model.CommonSettings.IgnoreUserSettings = false;
  model.CommonSettings.CheckForNewVersion = true;
  AnalyzerSettings golang;
  golang.Rules = SliceWithMergeTypeChoise{kDefaultRuleSelections, std::nullopt, false};
  golang.Fails = SliceWithMergeTypeChoise{kDefaultFailSelections, std::nullopt, false};
  golang.AnalysisThreads = 0;
  golang.NoNoise = false;
  golang.SecurityRelatedIssues = false;
  golang.KeepIntermediateFiles = false;
  golang.AnalysisTimeout = std::chrono::minutes(10);
  golang.SourceTreeRoot = config::SourceTreeRoot{std::string(), false};
  model.Analyzers.Golang = std::move(golang);
  return model;
}

}  // namespace quarlo::config
