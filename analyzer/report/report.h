// The JSON report: the document an analysis run writes, which the suppress and
// filter-suppressed commands read back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/analysis/diagnostic.h"
#include "analyzer/analyzerErrors/kinds.h"

namespace quarlo::report {

// kReportVersion is the "version" the analyzer writes.
inline constexpr int64_t kReportVersion = 3;

// HostConfig describes the machine a configuration ran on.
struct HostConfig {
  std::string os;    // omitted when empty
  std::string arch;  // omitted when empty
};

// TargetConfig describes the platform a configuration analysed for.
struct TargetConfig {
  std::string os;    // omitted when empty
  std::string arch;  // omitted when empty
  std::string abi;   // omitted when empty
};

// AnalysisConfigurations is one configuration of a report written by another
// tool; the analyzer never fills it but keeps it when it rewrites a report.
struct AnalysisConfigurations {
  HostConfig host;
  TargetConfig target;
  std::string veltrixVersion;
};

// JsonNavigationInfo holds the line hashes of a position as signed 32-bit
// values; a hash is absent only in a report read back with null there.
struct JsonNavigationInfo {
  std::optional<int32_t> previousLine;
  std::optional<int32_t> currentLine;
  std::optional<int32_t> nextLine;
  int64_t columns = 0;
};

// JsonWarningPosition is one source location of a warning.
struct JsonWarningPosition {
  std::string file;        // relative to the source-tree root marker when possible
  uint64_t line = 0;       // always written
  uint64_t endLine = 0;    // omitted when 0
  uint64_t column = 0;     // omitted when 0
  uint64_t endColumn = 0;  // omitted when 0
  JsonNavigationInfo navigation;
};

// JsonWarning is one warning of the report. An absent positions list is
// written as null, an empty one as [].
struct JsonWarning {
  std::string code;
  int64_t level = 0;
  std::string message;
  std::optional<std::vector<JsonWarningPosition>> positions;
  uint64_t cwe = 0;                   // omitted when 0
  std::string sastId;                 // omitted when empty
  int64_t configIdx = 0;              // omitted when 0
  bool favorite = false;              // omitted when false
  bool falseAlarm = false;            // omitted when false
  std::vector<std::string> projects;  // omitted when empty
};

// JsonReport is the whole report document. An absent warnings list is written
// as null, an empty one as [].
//
// interrupted marks the report of a run that was stopped before every file was
// analysed: "interrupted": true, right after "version". The key is left out
// otherwise, so that a complete run's report reads as it always has and a
// reader that does not know the key, or finds it missing in an older report,
// takes the report as complete, which it then is.
struct JsonReport {
  int64_t version = 0;
  bool interrupted = false;                                    // omitted when false
  std::vector<AnalysisConfigurations> analysisConfigurations;  // omitted when empty
  std::optional<std::vector<JsonWarning>> warnings;
};

// SignedLineHash reinterprets a line hash as the signed 32-bit number the
// report holds: 0x80000000 and above become negative.
int32_t SignedLineHash(uint32_t hash);

// ToJSONReport turns diagnostics, in order, into a report of version 3 whose
// file paths are rewritten against sourceTreeRoot.
JsonReport ToJSONReport(const std::vector<analysis::Diagnostic>& diagnostics,
                        std::string_view sourceTreeRoot);

// EncodeJSONReport renders report in the indented layout, without a final line end.
std::string EncodeJSONReport(const JsonReport& report);

// SaveReport writes report to path, or to standard output when path is "-"
// (see WriteDocument).
analyzerErrors::Error SaveReport(const std::string& path, const JsonReport& report);

// SaveAsJSONReport writes the report of diagnostics to path, or to standard
// output when path is "-" (see WriteDocument).
analyzerErrors::Error SaveAsJSONReport(const std::string& path, std::string_view sourceTreeRoot,
                                       const std::vector<analysis::Diagnostic>& diagnostics);

}  // namespace quarlo::report
