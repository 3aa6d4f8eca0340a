// The warnings of a report in the order people read them: by file, line and
// column, each with the path shown for it and the class of its level.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/report/report.h"

namespace quarlo::convert {

// LevelClass is how a converted report groups the levels of warnings.
enum class LevelClass {
  kLevel1,  // the most certain warnings
  kLevel2,
  kLevel3,      // the least certain warnings
  kFailure,     // a fail record: a file that could not be analysed
  kOtherLevel,  // a level that no rule of this analyzer writes
};

// ClassifyLevel returns the class of warning: fail records by their code,
// every other warning by its level.
LevelClass ClassifyLevel(const report::JsonWarning& warning);

// ListedWarning is one warning of the report with where it is shown.
struct ListedWarning {
  const report::JsonWarning* warning = nullptr;  // owned by the report
  std::string file;  // the primary position's path as shown; empty without one
  uint64_t line = 0;
  uint64_t column = 0;
  LevelClass level = LevelClass::kOtherLevel;
};

// Counts are the numbers a converted report states at the top or the end.
struct Counts {
  size_t total = 0;
  std::map<LevelClass, size_t> byLevel;
  std::map<std::string, size_t> byRule;  // by code, in code order
};

// ShownPath returns file relative to workingDir when it lies below it, and
// file unchanged otherwise (a relative path, a path with the source-tree root
// marker, or an unknown working directory, given as empty).
std::string ShownPath(std::string_view file, std::string_view workingDir);

// ListWarnings returns the warnings of report sorted by shown file, line and
// column; warnings at the same place keep the order of the report. The result
// points into report, which must outlive it.
std::vector<ListedWarning> ListWarnings(const report::JsonReport& report,
                                        std::string_view workingDir);

// CountWarnings counts listed by level class and by rule code.
Counts CountWarnings(const std::vector<ListedWarning>& listed);

}  // namespace quarlo::convert
