/*
 * Turns the positional arguments of analyze into one absolute directory path, and picks where the
 * report goes when no output is given. Both consult a WorkingDirectory captured beforehand, and
 * they fail or fall back when it carries an error.
 */
#include "analyzer/analyzerCli/analysis_target.h"

#include <sys/stat.h>

#include <cerrno>

#include "analyzer/pathutil/clean.h"
#include "analyzer/utils/check_path.h"
#include "base/sys/system_error_text.h"

namespace quarlo::analyzerCli {

using analyzerErrors::Error;
using analyzerErrors::NewError;
using analyzerErrors::WrapError;

namespace {

constexpr const char* kIncorrectTarget = "The path to the Go project is incorrect";

}  // namespace

Error ResolveAnalysisTarget(const std::vector<std::string>& positionals,
                            const WorkingDirectory& workingDir, std::string& target) {
  // An empty first argument counts as none given, so "" is reported as unspecified rather than as
  // a bad path.
  if (positionals.empty() || positionals.front().empty()) {
    return NewError(
        "Path to the Go project is not specified. Provide it as a positional argument.");
  }
  if (positionals.size() > 1) {
    return NewError("There was only one positional argument, but " +
                    std::to_string(positionals.size()) + " were specified.");
  }
  const std::string& path = positionals.front();
  if (Error err = utils::CheckPath(path)) return err;
  // Only a relative path needs the working directory; an absolute path goes on even when the
  // working directory is unknown.
  if (!path.starts_with('/') && workingDir.error != nullptr) {
    return WrapError(std::string(kIncorrectTarget) + ": ", workingDir.error);
  }
  std::string absolute = MakeAbsolute(path, workingDir.path);
  struct stat info {};
  if (stat(absolute.c_str(), &info) != 0) {
    return WrapError(std::string(kIncorrectTarget) + ": ",
                     NewError(base::sys::SystemErrorText("stat", absolute, errno)));
  }
  if (!S_ISDIR(info.st_mode)) return NewError(std::string(kIncorrectTarget) + ".");
  // target is written only on success and is left untouched by every error return.
  target = std::move(absolute);
  return nullptr;
}

std::string DefaultReportPath(const WorkingDirectory& workingDir) {
  // Without a working directory the bare name is returned, which resolves against whatever the
  // process's directory is when the report is written.
  if (workingDir.error != nullptr) return kDefaultReportName;
  return pathutil::JoinPath(workingDir.path, kDefaultReportName);
}

}  // namespace quarlo::analyzerCli
