/*
 * Validators for the analyze flags that name paths. Values are checked with utils::CheckPath, then
 * relative ones are made absolute against the working directory captured for the parse. If that
 * directory could not be determined, a relative value fails while an absolute one is still
 * accepted.
 */
#include "analyzer/analyzerCli/path_flags.h"

#include "analyzer/analyzerCli/files.h"
#include "analyzer/analyzerCli/invalid_flag.h"
#include "analyzer/utils/check_path.h"
#include "gomodel/strconv/quote.h"

namespace quarlo::analyzerCli {

using analyzerErrors::Error;

// Returns whatever CheckPath returns, and the value itself is not changed.
Error ValidateExistingPathFlag(const std::string& value) { return utils::CheckPath(value); }

Error ValidateSuppressFilesFlag(const std::vector<std::string>& values,
                                const WorkingDirectory& workingDir,
                                std::vector<std::string>& paths) {
  // Results are built up here so that paths stays untouched if any value fails.
  std::vector<std::string> absolute;
  for (const std::string& value : values) {
    if (Error err = utils::CheckPath(value)) return err;
    // Only relative values need the working directory; absolute ones pass even when it is unknown.
    if (!value.starts_with('/') && workingDir.error != nullptr) {
      return NewInvalidFlag("Invalid \"suppress-files\" flag. The " +
                            gomodel::strconv::Quote(value) +
                            " path is incorrect: " + workingDir.error->Error());
    }
    absolute.push_back(MakeAbsolute(value, workingDir.path));
  }
  paths = std::move(absolute);
  return nullptr;
}

Error ValidateCacheDirFlag(const std::string& value, const WorkingDirectory& workingDir,
                           std::string& dir) {
  // No existence check is made, so a directory that will be created later is accepted.
  if (value.empty()) return analyzerErrors::NewError("The flag --cache-dir needs a directory.");
  // A NUL byte would cut the path short wherever it is passed on as a C string.
  if (value.find('\0') != std::string::npos) {
    return analyzerErrors::NewError("The flag --cache-dir names a path with a NUL byte.");
  }
  // Unlike --suppress-files, the working-directory error is returned as is, without a
  // flag-specific message.
  if (!value.starts_with('/') && workingDir.error != nullptr) return workingDir.error;
  dir = MakeAbsolute(value, workingDir.path);
  return nullptr;
}

Error ValidateSourceTreeRootFlag(const std::string& value, const WorkingDirectory& workingDir,
                                 std::string& root) {
  // The path is checked before the working directory is, so a value that fails the check is
  // reported even when the working directory is unknown.
  if (Error err = utils::CheckPath(value)) return err;
  if (!value.starts_with('/') && workingDir.error != nullptr) return workingDir.error;
  root = MakeAbsolute(value, workingDir.path);
  return nullptr;
}

}  // namespace quarlo::analyzerCli
