// The positional argument of analyze and the default report path.
#pragma once

#include <string>
#include <vector>

#include "analyzer/analyzerCli/files.h"
#include "analyzer/analyzerErrors/kinds.h"

namespace quarlo::analyzerCli {

// kDefaultReportName is the report written into the working directory when
// --output is not given.
inline constexpr const char* kDefaultReportName = "Veltrix.json";

// ResolveAnalysisTarget checks that exactly one positional argument names an
// existing directory and stores its absolute path into target.
analyzerErrors::Error ResolveAnalysisTarget(const std::vector<std::string>& positionals,
                                            const WorkingDirectory& workingDir,
                                            std::string& target);

// DefaultReportPath returns kDefaultReportName in the working directory, or
// alone when the working directory is unknown.
std::string DefaultReportPath(const WorkingDirectory& workingDir);

}  // namespace quarlo::analyzerCli
