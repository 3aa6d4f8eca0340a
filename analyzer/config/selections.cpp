/*
 * Turns selection strings into per-rule on/off maps, and mode=pattern path settings into compiled
 * patterns that decide whether a file is analysed. An identity resolves to catalogue codes,
 * EvaluateSelections applies a list in order, and BuildSelectionMap lays the effective list's
 * decided states over fully decided defaults. Path entries are split, compiled in order and read
 * by DecideFileAnalysis, where the first matching entry of a list decides.
 */
#include "analyzer/config/selections.h"

#include <algorithm>
#include <cctype>

#include "analyzer/pathutil/glob.h"
#include "analyzer/pathutil/text.h"

namespace quarlo::config {
namespace {

bool startsWithCode(std::string_view text) {
  return text.size() >= 2 && text[0] == 'V' && std::isdigit(static_cast<unsigned char>(text[1]));
}

std::vector<std::string> rangeOfRules(std::string_view first, std::string_view last,
                                      const std::vector<RuleInfo>& catalog) {
  auto named = [&](std::string_view code) {
    return std::find_if(catalog.begin(), catalog.end(),
                        [&](const RuleInfo& rule) { return rule.Name == code; });
  };
  auto start = named(first);
  auto stop = named(last);
  // An end before the start selects nothing; an unknown end runs to the last rule.
  if (start == catalog.end() || (stop != catalog.end() && stop < start)) return {};
  std::vector<std::string> codes;
  // The walk follows catalogue order and includes both ends.
  for (auto it = start; it != catalog.end(); ++it) {
    codes.push_back(it->Name);
    if (it == stop) break;
  }
  return codes;
}

const char* const kAnalyzeMode = "analyze";
const char* const kSkipMode = "skip-analysis";

// firstMatchSkips reports whether the first entry of list that matches path,
// among those of the two known modes, skips it.
bool firstMatchSkips(std::string_view path, const std::vector<AnalysisPath>& list) {
  for (const auto& entry : list) {
    // Entries of other modes neither match nor stop the search; with no match the file is not
    // skipped.
    if (entry.Mode != kAnalyzeMode && entry.Mode != kSkipMode) continue;
    // PartialMatch finds the pattern anywhere in the path unless the pattern anchors itself.
    if (entry.Pattern == nullptr || !RE2::PartialMatch(path, *entry.Pattern)) continue;
    return entry.Mode == kSkipMode;
  }
  return false;
}

}  // namespace

std::vector<std::string> ResolveRuleIdentity(std::string_view identity,
                                             const std::vector<RuleInfo>& catalog) {
  const auto parts = pathutil::SplitAll(identity, '-');
  // Any '-' makes a range of the first two parts, so '64-bit' selects nothing.
  if (parts.size() >= 2) return rangeOfRules(parts[0], parts[1], catalog);
  // A code is returned even if the catalogue lacks it; EvaluateSelections then ignores it.
  if (startsWithCode(identity)) return {std::string(pathutil::TrimSpace(identity))};
  std::vector<std::string> codes;
  for (const auto& rule : catalog) {
    if (identity == "ALL" || rule.Group == identity) codes.push_back(rule.Name);
  }
  return codes;
}

SelectionStates EvaluateSelections(const std::vector<std::string>& selections,
                                   const std::vector<RuleInfo>& catalog) {
  SelectionStates states;
  // Seeding every code keeps the map the catalogue's size, with unmentioned rules undecided.
  for (const auto& rule : catalog) states[rule.Name] = std::nullopt;
  for (const auto& selection : selections) {
    const auto parts = pathutil::SplitAll(selection, '=');
    // A missing state or anything but exactly 'on' means off, e.g. 'V8001=maybe' or 'GA=On'.
    const bool on = parts.size() >= 2 && parts[1] == "on";
    for (const auto& code : ResolveRuleIdentity(parts[0], catalog)) {
      // A code outside the catalogue selects nothing.
      auto it = states.find(code);
      if (it != states.end()) it->second = on;
    }
  }
  return states;
}

std::map<std::string, bool> BuildSelectionMap(const std::vector<std::string>& defaults,
                                              const std::vector<std::string>& effective,
                                              const std::vector<RuleInfo>& catalog) {
  std::map<std::string, bool> result;
  for (const auto& [code, state] : EvaluateSelections(defaults, catalog)) {
    // An undecided default counts as off; with 'ALL=off', 'GA=on' only non-GA rules end off.
    result[code] = state.value_or(false);
  }
  for (const auto& [code, state] : EvaluateSelections(effective, catalog)) {
    if (state.has_value()) result[code] = *state;
  }
  return result;
}

PathMode SplitPathEntry(std::string_view entry) {
  const size_t eq = entry.find('=');
  std::string_view mode = entry.substr(0, eq);
  // Without '=' the whole entry is the mode and the pattern is empty.
  std::string_view pattern = eq == std::string_view::npos ? "" : entry.substr(eq + 1);
  return {std::string(pathutil::TrimSpace(mode)),
          std::string(pathutil::TrimSpace(pathutil::ReplaceAll(pattern, "//", "/")))};
}

AnalysisPathsResult ConvertPathModes(const std::vector<PathMode>& pairs) {
  AnalysisPathsResult result;
  for (const auto& [mode, pattern] : pairs) {
    // Patterns of unknown modes are compiled too, so a bad glob fails the list whatever its mode;
    // already compiled entries are then discarded.
    auto compiled = pathutil::GlobToRegexp(pattern);
    if (compiled.error != nullptr) {
      result.paths.clear();
      result.error = analyzerErrors::NewKindError(
          analyzerErrors::ErrorKind::ConfigExtensionError, "couldn't process glob pattern.",
          compiled.error,
          {{"setting", "analysis-paths"}, {"incorrect entry", mode + "=" + pattern}});
      return result;
    }
    if (mode != kAnalyzeMode && mode != kSkipMode) continue;
    result.paths.push_back({mode, compiled.regexp});
  }
  return result;
}

FileDecision DecideFileAnalysis(std::string_view path,
                                const std::vector<AnalysisPath>& analysisPaths,
                                const std::vector<AnalysisPath>& sourceFilePaths) {
  // Only a skip in the analysis paths ends the decision, so an 'analyze' match there does not stop
  // the source-file list from excluding the file.
  if (firstMatchSkips(path, analysisPaths)) return FileDecision::SkippedByAnalysisPaths;
  if (firstMatchSkips(path, sourceFilePaths)) return FileDecision::NotInSourceFiles;
  return FileDecision::Analyze;
}

}  // namespace quarlo::config
