#include "analyzer/utils/check_path.h"

#include <sys/stat.h>

#include <cerrno>

#include "base/sys/system_error_text.h"

namespace quarlo::utils {

analyzerErrors::Error CheckPath(const std::string& path) {
  if (path.empty()) return nullptr;
  // The system cannot be asked about a name with a NUL byte in it; it would
  // silently examine the shorter name before the NUL instead.
  if (path.find('\0') != std::string::npos) {
    return analyzerErrors::NewError(base::sys::SystemErrorText("stat", path, EINVAL));
  }
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return nullptr;
  const int reason = errno;
  if (reason == ENOENT) return analyzerErrors::NewError("The path does not exist: " + path);
  if (reason == EACCES || reason == EPERM)
    return analyzerErrors::NewError("Access denied: " + path);
  return analyzerErrors::NewError(base::sys::SystemErrorText("stat", path, reason));
}

}  // namespace quarlo::utils
