// Small reports built in code for the conversion tests.
#pragma once

#include <string>
#include <vector>

#include "analyzer/report/report.h"

namespace quarlo::convert::testing {

// Position returns a position with line hashes 1, 2 and 3.
inline report::JsonWarningPosition Position(std::string file, uint64_t line, uint64_t column = 0) {
  report::JsonWarningPosition p;
  p.file = std::move(file);
  p.line = line;
  p.column = column;
  p.navigation.previousLine = 1;
  p.navigation.currentLine = 2;
  p.navigation.nextLine = 3;
  return p;
}

// Warning returns a warning of code and level at positions.
inline report::JsonWarning Warning(std::string code, int64_t level, std::string message,
                                   std::vector<report::JsonWarningPosition> positions) {
  report::JsonWarning w;
  w.code = std::move(code);
  w.level = level;
  w.message = std::move(message);
  w.positions = std::move(positions);
  return w;
}

// Report returns a report of version 3 holding warnings.
inline report::JsonReport Report(std::vector<report::JsonWarning> warnings) {
  report::JsonReport r;
  r.version = report::kReportVersion;
  r.warnings = std::move(warnings);
  return r;
}

}  // namespace quarlo::convert::testing
