// The path selections of --analysis-paths and --source-files.
#pragma once

#include <string>
#include <vector>

#include "analyzer/analyzerErrors/kinds.h"
#include "analyzer/config/analysis_flags.h"

namespace quarlo::analyzerCli {

// kMaxSourceListLineBytes is the longest line a source-file list may hold.
inline constexpr size_t kMaxSourceListLineBytes = 65536;

// ParsePathsModes turns entries of the form MODE=PATTERN into (mode, pattern)
// pairs in input order. MODE is "analyze" or "skip-analysis"; in PATTERN every
// "//" becomes "/", and a pattern that starts with none of "/", "*" and "?" is
// joined to baseDir. A malformed entry fails the whole list with an empty text.
analyzerErrors::Error ParsePathsModes(const std::vector<std::string>& entries,
                                      const std::string& baseDir,
                                      std::vector<config::PathMode>& modes);

// ReadSourceFilesFlag reads the source-file list at listPath, one path or glob
// pattern a line, relative ones taken from workingDir. The result selects
// ("skip-analysis", "*") first and then every listed entry for analysis.
analyzerErrors::Error ReadSourceFilesFlag(const std::string& listPath,
                                          const std::string& workingDir,
                                          std::vector<config::PathMode>& modes);

}  // namespace quarlo::analyzerCli
