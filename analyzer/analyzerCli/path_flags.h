// Validation of the analyze flags that name existing files or directories.
#pragma once

#include <string>
#include <vector>

#include "analyzer/analyzerCli/files.h"
#include "analyzer/analyzerErrors/kinds.h"

namespace quarlo::analyzerCli {

// ValidateExistingPathFlag checks the value of --analysis-config or
// --annotation-file: it must exist unless it is empty. Stored unchanged.
analyzerErrors::Error ValidateExistingPathFlag(const std::string& value);

// ValidateSuppressFilesFlag checks every --suppress-files value and stores the
// absolute paths, relative ones taken from workingDir.
analyzerErrors::Error ValidateSuppressFilesFlag(const std::vector<std::string>& values,
                                                const WorkingDirectory& workingDir,
                                                std::vector<std::string>& paths);

// ValidateCacheDirFlag checks the --cache-dir value and stores its absolute
// path; the directory need not exist yet.
analyzerErrors::Error ValidateCacheDirFlag(const std::string& value,
                                           const WorkingDirectory& workingDir, std::string& dir);

// ValidateSourceTreeRootFlag checks the --source-tree-root value and stores its
// absolute path.
analyzerErrors::Error ValidateSourceTreeRootFlag(const std::string& value,
                                                 const WorkingDirectory& workingDir,
                                                 std::string& root);

}  // namespace quarlo::analyzerCli
