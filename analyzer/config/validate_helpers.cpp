/*
 * Shared helpers for the level validators. They find the analyzer blocks a model has and tell
 * whether the raw TOML tree wrote a key under a block. They build ConfigValidationError values,
 * map an array-setting name to its field, and flatten a setting's override and append lists into
 * one ordered list. The validators pair the model, which holds decoded values, with the tree,
 * which shows what the file actually wrote.
 */
#include "analyzer/config/validate_helpers.h"

#include <algorithm>

#include "analyzer/config/toml_tree.h"

namespace quarlo::config::validation {

using analyzerErrors::ConfigError;
using analyzerErrors::ErrorKind;

// Each Block refers into model, so blocks must not outlive the model they came from.
std::vector<Block> PresentBlocks(const ConfigModel& model) {
  std::vector<Block> blocks;
  if (model.Analyzers.All) blocks.push_back({"all", *model.Analyzers.All});
  if (model.Analyzers.Golang) blocks.push_back({"golang", *model.Analyzers.Golang});
  return blocks;
}

// This looks in the raw tree, not the model, so a key counts as written even when its value failed
// to decode.
bool BlockHasKey(const LevelInput& level, const Block& block,
                 std::initializer_list<std::string_view> keys) {
  const toml::node* analyzers = FindKey(level.tree, "analyzers").node;
  // A missing analyzers key, or one that is not a table, means nothing was written below it.
  if (analyzers == nullptr || !analyzers->is_table()) return false;
  const toml::node* section = FindKey(*analyzers->as_table(), block.name).node;
  if (section == nullptr || !section->is_table()) return false;
  return HasKeyPath(*section->as_table(), keys);
}

ConfigError IncorrectFormat(const LevelInput& level, const Block& block, std::string_view key,
                            bool acceptable, const std::vector<std::string>& examples) {
  // A setting the model lacks because the file never wrote it is not an error, so only a key that
  // is written but unacceptable is reported.
  if (acceptable || !BlockHasKey(level, block, {key})) return nullptr;
  // For block golang and key no-noise this yields "The `analyzers.golang.no-noise` setting from
  // the config file ..." followed by one indented line per example.
  std::string message = "The `analyzers." + std::string(block.name) + "." + std::string(key) +
                        "` setting from the config file \"" + level.configPath +
                        "\" has an incorrect format. Correct format examples:\n";
  for (const auto& example : examples) message += "  " + example + "\n";
  return NewValidationError(std::move(message), {});
}

// The error carries no wrapped cause, only the message and the detail pairs.
ConfigError NewValidationError(std::string message, analyzerErrors::ErrorInfo info) {
  return analyzerErrors::NewKindError(ErrorKind::ConfigValidationError, std::move(message), nullptr,
                                      std::move(info));
}

void Append(analyzerErrors::ConfigErrors& errors, ConfigError err) {
  if (err != nullptr) errors.push_back(std::move(err));
}

const std::vector<std::string_view>& FormCheckedArraySettings() {
  static const std::vector<std::string_view> kNames = {"annotation-files", "fails",
                                                       "suppress-files", "analysis-paths", "rules"};
  return kNames;
}

// The returned reference points into settings, and any unknown name falls through to Rules.
const std::optional<SliceWithMergeTypeChoise>& ArraySetting(const AnalyzerSettings& settings,
                                                            std::string_view name) {
  if (name == "annotation-files") return settings.AnnotationFiles;
  if (name == "fails") return settings.Fails;
  if (name == "suppress-files") return settings.SuppressFiles;
  if (name == "analysis-paths") return settings.AnalysisPaths;
  return settings.Rules;
}

// With Override ["a"] and Append ["b","c"], overrideFirst gives ["a","b","c"], otherwise
// ["b","c","a"]. An absent setting or absent list adds nothing.
std::vector<std::string> ListsInOrder(const std::optional<SliceWithMergeTypeChoise>& setting,
                                      bool overrideFirst) {
  std::vector<std::string> entries;
  if (!setting) return entries;
  const auto& first = overrideFirst ? setting->Override : setting->Append;
  const auto& second = overrideFirst ? setting->Append : setting->Override;
  if (first) entries.insert(entries.end(), first->begin(), first->end());
  if (second) entries.insert(entries.end(), second->begin(), second->end());
  return entries;
}

size_t CountOf(std::string_view text, char c) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), c));
}

}  // namespace quarlo::config::validation
