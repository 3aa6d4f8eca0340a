// The built-in template of the user-level settings file.
#pragma once

#include <string>
#include <string_view>

namespace quarlo::analyzerResources {

// kDefaultAnalysisThreadsPlaceholder stands in the template for the thread
// count computed on the machine that writes the file.
inline constexpr std::string_view kDefaultAnalysisThreadsPlaceholder =
    "${DEFAULT_ANALYSIS_THREADS}";

// defaultTomlConfig returns the template: a commented TOML document with the
// current defaults, every line ended by a carriage return and a line feed.
const std::string& defaultTomlConfig();

}  // namespace quarlo::analyzerResources
