// Validation of the paths and filters of the suppress and filter-suppressed
// command lines.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analyzer/analyzerCli/files.h"
#include "analyzer/analyzerErrors/kinds.h"
#include "analyzer/suppression/filter.h"

namespace quarlo::analyzerCli {

// ValidateSuppressOutputFlag checks the suppress --output value and stores
// "-" for standard output (also for "/dev/stdout"), or the absolute path of a
// file ending in ".json" that is not a directory.
analyzerErrors::Error ValidateSuppressOutputFlag(const std::string& value,
                                                 const WorkingDirectory& workingDir,
                                                 std::string& output);

// ValidateFilterFlag parses the --filter values, each one filter.
analyzerErrors::Error ValidateFilterFlag(const std::vector<std::string>& values,
                                         std::vector<suppression::SuppressionFileFilter>& filters);

// ResolveReportPaths turns the suppress arguments into distinct report paths:
// "-" for standard input (also for "/dev/stdin"), else the absolute path of an
// existing file, in the order first given.
analyzerErrors::Error ResolveReportPaths(const std::vector<std::string>& args,
                                         const WorkingDirectory& workingDir,
                                         std::vector<std::string>& paths);

// ResolveFilteredReportPath turns the filter-suppressed argument into "-" or
// the absolute path of an existing report.
analyzerErrors::Error ResolveFilteredReportPath(const std::string& arg,
                                                const WorkingDirectory& workingDir,
                                                std::string& path);

// ResolveFilteredOutputPath chooses where the filtered report of reportPath
// goes: output when given ("/dev/stdout" becomes "-", a relative path is made
// absolute), else the default filtered-report path, which a report read from
// standard input does not have.
analyzerErrors::Error ResolveFilteredOutputPath(const std::optional<std::string>& output,
                                                const std::string& reportPath,
                                                const WorkingDirectory& workingDir,
                                                std::string& path);

}  // namespace quarlo::analyzerCli
