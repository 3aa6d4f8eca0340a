// What the suppress, filter-suppressed and convert command lines leave behind.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analyzer/convert/format.h"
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

// ConvertCliFlags is the convert command line: the report (an absolute path,
// or "-" for standard input), where the result goes (an absolute path, or "-"
// for standard output), its format, and the working directory that shown
// paths are made relative to (empty when it is unknown).
struct ConvertCliFlags {
  std::string ReportPath;
  std::string OutputPath;
  convert::Format Format = convert::Format::kText;
  std::string WorkingDir;
};

}  // namespace quarlo::analyzerCli
