// Reading the report to convert, more strictly than the suppression commands
// do: a converted report stands for the run, so a document that is not a
// report of this version, or lacks what every warning has, is refused rather
// than shown as a run without findings.
#pragma once

#include <string>
#include <string_view>

#include "analyzer/analyzerErrors/kinds.h"
#include "analyzer/report/report.h"
#include "analyzer/report/report_reader.h"

namespace quarlo::convert {

// kMaxReportBytes bounds the report read, so that a device such as /dev/zero
// cannot exhaust the memory.
inline constexpr size_t kMaxReportBytes = report::kMaxReportBytes;

// LoadedReport is the report read, or the error that stopped reading it.
struct LoadedReport {
  report::JsonReport report;
  analyzerErrors::Error error;
};

// CheckReportText decodes text with the report reader and then requires
// what the analyzer always writes: "version" 3, a "warnings" list, and in
// every warning "code" (not empty), "level", "message" and "positions", in
// every position "file" and "line". Errors name sourceName and the key path.
LoadedReport CheckReportText(std::string_view text, std::string_view sourceName);

// LoadReport reads the report at path ("-": standard input), at most
// maxBytes of it, and checks it with CheckReportText.
LoadedReport LoadReport(const std::string& path, size_t maxBytes = kMaxReportBytes);

}  // namespace quarlo::convert
