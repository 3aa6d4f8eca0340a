// Process exit codes: what an analysis outcome maps to, and how the help explains them.
#pragma once

#include <string>
#include <string_view>

#include "analyzer/analyzerErrors/kinds.h"

namespace quarlo::analyzerErrors {

inline constexpr int kExitSuccess = 0;
// kExitWarningsFound: warnings reached the report under --indicate-warnings, or
// suppress skipped some warnings.
inline constexpr int kExitWarningsFound = 1;
// kExitInvalidInput: the command line, settings, paths or input files are
// invalid, or there is no go command.
inline constexpr int kExitInvalidInput = 2;
// kExitInternalFailure: a rule failed or a result file could not be written.
inline constexpr int kExitInternalFailure = 3;
// kExitNothingAnalyzed: no module, no loaded package, or every file excluded.
inline constexpr int kExitNothingAnalyzed = 4;
// kExitFileNotRead: a file could not be read.
inline constexpr int kExitFileNotRead = 5;
// kExitFileTimedOut: the analysis of a file ran out of time.
inline constexpr int kExitFileTimedOut = 6;

// GetReturnCodeFromError maps the failure of an analysis run to the exit code.
// The kinds are tried in a fixed order of precedence, so one critical member
// of a composite decides the code. With ignoreAnalysisFailures, a run whose
// only failure is one unread or timed-out file exits with 0; an outcome that
// no kind accounts for is logged and exits with 3. A null err gives 0.
int GetReturnCodeFromError(const Error& err, bool ignoreAnalysisFailures);

// AnalyzeExitCodesHelp returns the exit-code text at the end of the help of
// `analyze`, naming the executable rootName; it has no final line feed.
std::string AnalyzeExitCodesHelp(std::string_view rootName);

// SuppressExitCodesHelp returns the exit-code text at the end of the help of
// `suppress`, naming the executable rootName; it has no final line feed.
std::string SuppressExitCodesHelp(std::string_view rootName);

// ConvertExitCodesHelp returns the exit-code text at the end of the help of
// `convert`, naming the executable rootName; it has no final line feed.
std::string ConvertExitCodesHelp(std::string_view rootName);

}  // namespace quarlo::analyzerErrors
