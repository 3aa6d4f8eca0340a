// ParseCliFlags: the command line of the executable, from the process
// arguments to the chosen mode and its parsed flags.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/analyzerCli/report_flags.h"
#include "analyzer/analyzerErrors/kinds.h"
#include "analyzer/config/analysis_flags.h"

namespace quarlo::analyzerCli {

// ExecutionMode names the command whose action ran: "analyze", "suppress",
// "filter-suppressed", "convert", or empty when only help or version output
// was printed.
using ExecutionMode = std::string;

// The values of ExecutionMode that the command actions set.
inline constexpr std::string_view kModeAnalyze = "analyze";
inline constexpr std::string_view kModeSuppress = "suppress";
inline constexpr std::string_view kModeFilterSuppressed = "filter-suppressed";
inline constexpr std::string_view kModeConvert = "convert";

// ParsedCommandLine is what one parse leaves: the mode whose action ran (empty
// after help or version output) and the flags of that command.
struct ParsedCommandLine {
  ExecutionMode Mode;
  config::AnalysisCliFlags Analyze;
  SupressionCliFlags Suppress;
  FilterSuppressedCliFlags FilterSuppressed;
  ConvertCliFlags Convert;
};

// ParseOptions carries what the parse needs from its caller.
struct ParseOptions {
  std::string version;                          // the build version
  std::function<void(std::string_view)> print;  // help and version output; empty: stdout
  std::optional<int> terminalWidth;             // measured on standard output when empty
};

// ParseCliFlags expands response files in args (the program name first), parses
// them and runs the chosen command's validators and action. Help and version
// requests are answered through options.print and leave Mode empty.
analyzerErrors::Error ParseCliFlags(const std::vector<std::string>& args,
                                    const ParseOptions& options, ParsedCommandLine& result);

}  // namespace quarlo::analyzerCli
