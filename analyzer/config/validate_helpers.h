// Pieces shared by the checks of the settings levels.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/analyzerErrors/kinds.h"
#include "analyzer/config/validate.h"

namespace quarlo::config::validation {

// Block is one analyzer section of a level: "all" or "golang".
struct Block {
  std::string_view name;
  const AnalyzerSettings& settings;
};

// PresentBlocks returns `[analyzers.all]` and then `[analyzers.golang]`,
// each only when the level has it.
std::vector<Block> PresentBlocks(const ConfigModel& model);

// BlockHasKey reports whether the file wrote key (a chain below the block).
bool BlockHasKey(const LevelInput& level, const Block& block,
                 std::initializer_list<std::string_view> keys);

// IncorrectFormat reports a key that the file wrote in a form other than the
// examples show, unless acceptable; nullptr when there is nothing to report.
analyzerErrors::ConfigError IncorrectFormat(const LevelInput& level, const Block& block,
                                            std::string_view key, bool acceptable,
                                            const std::vector<std::string>& examples);

// NewValidationError builds a ConfigValidationError.
analyzerErrors::ConfigError NewValidationError(std::string message, analyzerErrors::ErrorInfo info);

// Append adds err to errors unless it is nullptr.
void Append(analyzerErrors::ConfigErrors& errors, analyzerErrors::ConfigError err);

// ArraySettingNames lists the five array settings in the order their form is checked.
const std::vector<std::string_view>& FormCheckedArraySettings();

// ArraySetting returns the array setting of settings that name denotes.
const std::optional<SliceWithMergeTypeChoise>& ArraySetting(const AnalyzerSettings& settings,
                                                            std::string_view name);

// ListsInOrder returns the lists of setting: first, then second, each when set.
std::vector<std::string> ListsInOrder(const std::optional<SliceWithMergeTypeChoise>& setting,
                                      bool overrideFirst);

// CountOf counts the occurrences of c in text.
size_t CountOf(std::string_view text, char c);

}  // namespace quarlo::config::validation
