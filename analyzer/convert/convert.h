// The work of the convert command: a report read, rendered in another form
// and written whole to a file or standard output.
#pragma once

#include <string>

#include "analyzer/analyzerErrors/kinds.h"
#include "analyzer/convert/format.h"

namespace quarlo::convert {

// ConvertOptions is what a conversion needs besides the report.
struct ConvertOptions {
  std::string workingDir;   // paths below it are shown relative; empty when unknown
  std::string toolVersion;  // the build version, named in SARIF logs
};

// ConvertReport reads the report at reportPath ("-": standard input), renders
// it in format and writes it to output ("-": standard output), replacing a
// file atomically, so that a failed conversion leaves no partial file. A
// report that cannot be read or is not a report fails with the
// report-reading kind (exit code 2), a failed write with the saving kind
// (exit code 3).
analyzerErrors::KindErrorPtr ConvertReport(const std::string& reportPath, const std::string& output,
                                           Format format, const ConvertOptions& options);

}  // namespace quarlo::convert
