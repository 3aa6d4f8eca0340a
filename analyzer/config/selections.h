// Rule, failure and path selections: how lists of selection strings decide
// which rules run, which failures are shown and which files are analysed.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/analyzerErrors/kinds.h"
#include "analyzer/config/analysis_flags.h"
#include "analyzer/config/config.h"

namespace quarlo::config {

// kDefaultRuleSelections is the state below every rule list.
inline const std::vector<std::string> kDefaultRuleSelections = {"ALL=off", "GA=on"};

// kDefaultFailSelections is the state below every failure list.
inline const std::vector<std::string> kDefaultFailSelections = {"ALL=on"};

// SelectionStates maps every catalogued rule code to the state a list gave
// it, or to nothing when the list left it undecided.
using SelectionStates = std::map<std::string, std::optional<bool>>;

// ResolveRuleIdentity returns the codes that one identity selects: a code, a
// range "Vxxxx-Vyyyy" walked in catalogue order, or a group name ("ALL" is
// every rule).
std::vector<std::string> ResolveRuleIdentity(std::string_view identity,
                                             const std::vector<RuleInfo>& catalog);

// EvaluateSelections applies "identity=state" strings in order; the state is
// on only when it is exactly "on", and later strings override earlier ones.
SelectionStates EvaluateSelections(const std::vector<std::string>& selections,
                                   const std::vector<RuleInfo>& catalog);

// BuildSelectionMap evaluates the defaults, which decide every rule, and
// overlays each rule that the effective list decides.
std::map<std::string, bool> BuildSelectionMap(const std::vector<std::string>& defaults,
                                              const std::vector<std::string>& effective,
                                              const std::vector<RuleInfo>& catalog);

// SplitPathEntry splits a settings entry "mode=pattern" into the trimmed mode
// and the pattern with doubled separators collapsed, trimmed.
PathMode SplitPathEntry(std::string_view entry);

// AnalysisPathsResult is the outcome of ConvertPathModes.
struct AnalysisPathsResult {
  std::vector<AnalysisPath> paths;
  analyzerErrors::ConfigError error;
};

// ConvertPathModes compiles the patterns of (mode, pattern) pairs in input
// order, keeping the "analyze" and "skip-analysis" entries. A pattern that
// does not compile fails the whole list.
AnalysisPathsResult ConvertPathModes(const std::vector<PathMode>& pairs);

// FileDecision tells whether a file is analysed and, if not, which list excluded it.
enum class FileDecision {
  Analyze = 0,
  SkippedByAnalysisPaths = 1,
  NotInSourceFiles = 2,
};

// DecideFileAnalysis consults the analysis paths and then the source-file
// list; in each, the first entry whose pattern matches the path decides.
FileDecision DecideFileAnalysis(std::string_view path,
                                const std::vector<AnalysisPath>& analysisPaths,
                                const std::vector<AnalysisPath>& sourceFilePaths);

}  // namespace quarlo::config
