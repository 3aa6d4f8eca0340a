// What the suppress and filter-suppressed command lines leave behind.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analyzer/suppression/filter.h"

namespace quarlo::analyzerCli {

// SupressionCliFlags is the suppress command line: the distinct reports to
// turn into a suppress file (absolute paths, or "-" for standard input), the
// file to write ("-": standard output) and the parsed --filter values.
struct SupressionCliFlags {
  std::vector<std::string> ReportPaths;
  std::string OutputPath;
  std::optional<std::vector<suppression::SuppressionFileFilter>> Filters;  // only with --filter
};

// FilterSuppressedCliFlags is the filter-suppressed command line: the report,
// where the filtered report goes (both absolute paths, or "-" for the standard
// streams) and the absolute paths of the suppress files to filter through.
struct FilterSuppressedCliFlags {
  std::string ReportPath;
  std::string OutputPath;
  std::vector<std::string> SuppressFiles;
};

}  // namespace quarlo::analyzerCli
