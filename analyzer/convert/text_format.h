// The text form of a report: one line per warning in the file:line:col form
// that editors and build logs turn into links.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "analyzer/report/report.h"

namespace quarlo::convert {

// RenderText returns one line per warning, "FILE:LINE:COL: CODE message",
// sorted by file, line and column (":COL" is left out when the column is 0,
// ":LINE" when the line is 0 too, and "FILE: " for a warning without a
// position). Each further position of a warning follows on a line indented
// by four blanks. The last line counts the warnings per level, after a note
// when the report is of an interrupted run. File paths
// are shown relative to workingDir when they lie below it; control
// characters in paths, codes and messages are escaped.
std::string RenderText(const report::JsonReport& report, std::string_view workingDir);

// PlaceText returns "FILE:LINE:COL" for one position, with the parts that are
// 0 left out, and the path as given, escaped.
std::string PlaceText(std::string_view file, uint64_t line, uint64_t column);

}  // namespace quarlo::convert
