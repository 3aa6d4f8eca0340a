// The HTML form of a report: one self-contained page for people reviewing
// it, with the warnings grouped by file, the source lines around them, the
// counts per rule and level, and filters that work without a server.
#pragma once

#include <string>
#include <string_view>

#include "analyzer/report/report.h"

namespace quarlo::convert {

// kSourceContextLines is how many lines before and after a warning's first
// line are shown.
inline constexpr uint64_t kSourceContextLines = 2;

// RenderHtml returns the page for report. Files named by relative paths are
// read relative to workingDir; a file that cannot be shown gets a note saying
// why. Everything taken from the report or the sources is escaped, and the
// page's security policy forbids loading anything from elsewhere.
std::string RenderHtml(const report::JsonReport& report, std::string_view workingDir);

// EscapeHtml returns text with &, <, >, " and ' as character references.
std::string EscapeHtml(std::string_view text);

}  // namespace quarlo::convert
