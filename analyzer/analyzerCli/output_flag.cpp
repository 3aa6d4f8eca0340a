/*
 * Checks the --output value with stat calls. It trims the value, maps the standard-output
 * spellings to "-", rejects a directory, and requires the parent directory to exist. Each failure
 * carries the OutputPathError kind.
 */
#include "analyzer/analyzerCli/output_flag.h"

#include <sys/stat.h>

#include <cerrno>

#include "analyzer/analyzerErrors/kinds.h"
#include "analyzer/pathutil/clean.h"
#include "analyzer/pathutil/text.h"

namespace quarlo::analyzerCli {
namespace {

using analyzerErrors::ErrorKind;
using analyzerErrors::NewKindError;

// parentDir returns path without its last element, "." when it has none.
std::string parentDir(const std::string& path) {
  // "out/r.json" keeps "out/" for cleaning, and "/r.json" keeps "/". Keeping the slash means a
  // file under the root never leaves an empty parent.
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return pathutil::CleanPath(path.substr(0, slash + 1));
}

bool isDirectory(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

analyzerErrors::Error ValidateOutputFlag(const std::string& value, std::string& output) {
  std::string path(pathutil::TrimSpace(value));
  if (path.empty()) return NewKindError(ErrorKind::OutputPathError, "The path is empty.");
  if (path == kStdoutPath || path == "/dev/stdout") {
    output = std::string(kStdoutPath);
    return nullptr;
  }
  // This value is refused as incorrect before any stat call is made.
  if (path == "CONOUT$") {
    return NewKindError(ErrorKind::OutputPathError, "The path is incorrect: " + path + ".");
  }
  if (isDirectory(path)) {
    return NewKindError(
        ErrorKind::OutputPathError,
        "The path to the output report must be a regular file, not a directory: " + path + ".");
  }
  std::string parent = parentDir(path);
  struct stat info {};
  // Only ENOENT or ENOTDIR counts as missing. Other stat failures, such as a denied permission,
  // let the path pass, and an existing parent that is not a directory counts as missing.
  bool missing = stat(parent.c_str(), &info) != 0 ? (errno == ENOENT || errno == ENOTDIR)
                                                  : !S_ISDIR(info.st_mode);
  if (missing) {
    return NewKindError(ErrorKind::OutputPathError, "The path does not exist: " + parent + ".");
  }
  // The trimmed value is kept as given, not made absolute.
  output = path;
  return nullptr;
}

}  // namespace quarlo::analyzerCli
