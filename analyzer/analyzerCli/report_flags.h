// What the suppress and filter-suppressed command lines leave behind.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quarlo::analyzerCli {

// SupressionCliFlags is the suppress command line: the reports to turn into a
// suppress file, the file to write and the raw --filter values, each one filter.
struct SupressionCliFlags {
  std::vector<std::string> ReportPaths;
  std::string OutputPath;
  std::optional<std::vector<std::string>> FilterTexts;  // present only when --filter was given
};

// FilterSuppressedCliFlags is the filter-suppressed command line: the report,
// where the filtered report goes and the suppress files to filter through.
struct FilterSuppressedCliFlags {
  std::string ReportPath;
  std::string OutputPath;
  std::vector<std::string> SuppressFiles;
};

}  // namespace quarlo::analyzerCli
