/*
 * Runs the checks that every settings level shares, once per analyzer block present in the model.
 * Each block first gets format checks on four scalar settings and a sign check on
 * analysis-threads. Next, five array settings are checked for giving both append and override.
 * Last, the entries of analysis-paths, rules and fails are parsed, except for a list already
 * reported as having both sub-keys. All errors go into one list and none stops later checks, so a
 * file's problems are reported together in this order.
 */
#include <re2/re2.h>

#include "analyzer/config/validate.h"
#include "analyzer/config/validate_helpers.h"
#include "analyzer/pathutil/text.h"
#include "gomodel/strconv/quote.h"

namespace quarlo::config {
namespace {

using analyzerErrors::ConfigErrors;
using pathutil::TrimSpace;
using namespace validation;

// A rule identity must wholly match one of the listed group names, or V plus four digits,
// optionally followed by "-" and another such code, such as V1001-V1005.
const RE2& ruleModePattern() {
  static const RE2 kPattern(R"(^(ALL|GA|OP|64-bit|CS|MISRA|AUTOSAR|OWASP|V\d{4}(\-V\d{4})?)$)");
  return kPattern;
}

// A fail identity is ALL, one code from V081 to V089, or a range such as V082-V085.
const RE2& failModePattern() {
  static const RE2 kPattern(R"(^(ALL|V08[1-9]|V08[1-8]\-V08[1-9])$)");
  return kPattern;
}

// IncorrectFormat reports a setting only when the file wrote its key but the decoded value is
// absent, that is, when the value could not be read into the model.
void checkValueForms(const LevelInput& level, const Block& block, ConfigErrors& errors) {
  const AnalyzerSettings& s = block.settings;
  Append(errors,
         IncorrectFormat(level, block, "file-analysis-timeout", s.AnalysisTimeout.has_value(),
                         {"file-analysis-timeout = \"1m30s\""}));
  Append(errors,
         IncorrectFormat(level, block, "keep-intermediate-files",
                         s.KeepIntermediateFiles.has_value(), {"keep-intermediate-files = true"}));
  Append(errors,
         IncorrectFormat(level, block, "security-related-issues",
                         s.SecurityRelatedIssues.has_value(), {"security-related-issues = true"}));
  Append(errors,
         IncorrectFormat(level, block, "no-noise", s.NoNoise.has_value(), {"no-noise = true"}));
}

// Quote wraps the setting name in quotes for the message.
std::string incorrectEntryMessage(std::string_view setting) {
  return "one of the " + gomodel::strconv::Quote(setting) +
         " setting entries has an incorrect format.";
}

std::string unsupportedModeMessage(std::string_view mode, std::string_view setting) {
  return "the unsupported " + gomodel::strconv::Quote(mode) + " mode is specified in one of the " +
         gomodel::strconv::Quote(setting) + " setting entries.";
}

void checkPathEntries(const LevelInput& level, const AnalyzerSettings& s, ConfigErrors& errors) {
  for (const auto& entry : ListsInOrder(s.AnalysisPaths, /*overrideFirst=*/true)) {
    const auto parts = pathutil::SplitAll(entry, '=');
    const std::string_view mode = TrimSpace(parts[0]);
    const bool oneEquals = parts.size() == 2;
    if (!oneEquals || mode.empty() || TrimSpace(parts[1]).empty()) {
      errors.push_back(
          NewValidationError(incorrectEntryMessage("analysis-paths"),
                             {{"incorrect entry", entry}, {"config path", level.configPath}}));
    }
    if (oneEquals && !mode.empty() && mode != "analyze" && mode != "skip-analysis") {
      errors.push_back(NewValidationError(unsupportedModeMessage(mode, "analysis-paths"),
                                          {{"config path", level.configPath}}));
    }
  }
}

// Unlike path entries, the mode check here runs whenever the identity is non-empty. So "XX" with
// no "=" gets both a format error and an unsupported-mode error, while "GA=maybe" gets only the
// format error.
void checkSelectionEntries(const LevelInput& level,
                           const std::optional<SliceWithMergeTypeChoise>& setting,
                           std::string_view name, const RE2& modePattern, ConfigErrors& errors) {
  for (const auto& entry : ListsInOrder(setting, /*overrideFirst=*/true)) {
    const auto parts = pathutil::SplitAll(entry, '=');
    const std::string_view identity = TrimSpace(parts[0]);
    const bool wellFormed = parts.size() == 2 && !identity.empty() &&
                            !TrimSpace(parts[1]).empty() && (parts[1] == "on" || parts[1] == "off");
    if (!wellFormed) {
      errors.push_back(
          NewValidationError(incorrectEntryMessage(name),
                             {{"incorrect entry", entry}, {"config path", level.configPath}}));
    }
    if (!identity.empty() && !RE2::FullMatch(identity, modePattern)) {
      errors.push_back(NewValidationError(unsupportedModeMessage(identity, name),
                                          {{"config path", level.configPath}}));
    }
  }
}

// reportBothLists reports an array setting that gives both sub-keys and
// returns whether it did.
bool reportBothLists(const LevelInput& level, const AnalyzerSettings& s, std::string_view name,
                     ConfigErrors& errors) {
  // Any name other than the four explicit ones maps to rules inside ArraySetting.
  const auto& setting = ArraySetting(s, name);
  // No error when the setting is absent or only one of its two lists is set.
  if (!setting || !setting->Append || !setting->Override) return false;
  const std::string n(name);
  errors.push_back(NewValidationError("the \"" + n + ".append\" and \"" + n +
                                          ".override\" options are mutually exclusive. Leave only "
                                          "one of these options.",
                                      {{"config path", level.configPath}}));
  return true;
}

void checkBlock(const LevelInput& level, const Block& block, ConfigErrors& errors) {
  const AnalyzerSettings& s = block.settings;
  checkValueForms(level, block, errors);
  // Zero passes; only a stored negative value is reported.
  if (s.AnalysisThreads && *s.AnalysisThreads < 0) {
    errors.push_back(
        NewValidationError("the setting value must be a non-negative integer.",
                           {{"setting", "analysis-threads"}, {"config path", level.configPath}}));
  }
  // The results for these two are ignored because their entries are not parsed here.
  reportBothLists(level, s, "annotation-files", errors);
  reportBothLists(level, s, "suppress-files", errors);
  // With both sub-keys the entries of a list mean nothing, so they are not checked.
  const bool pathsAmbiguous = reportBothLists(level, s, "analysis-paths", errors);
  const bool rulesAmbiguous = reportBothLists(level, s, "rules", errors);
  const bool failsAmbiguous = reportBothLists(level, s, "fails", errors);
  if (!pathsAmbiguous) checkPathEntries(level, s, errors);
  if (!rulesAmbiguous) checkSelectionEntries(level, s.Rules, "rules", ruleModePattern(), errors);
  if (!failsAmbiguous) checkSelectionEntries(level, s.Fails, "fails", failModePattern(), errors);
}

}  // namespace

// Blocks come in the order all, then golang, so errors of [analyzers.all] are listed first.
ConfigErrors ValidateCommonSettings(const LevelInput& level) {
  ConfigErrors errors;
  for (const auto& block : PresentBlocks(level.model)) checkBlock(level, block, errors);
  return errors;
}

}  // namespace quarlo::config
