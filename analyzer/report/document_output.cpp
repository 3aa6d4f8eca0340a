#include "analyzer/report/document_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

#include "analyzer/logger/stdout.h"
#include "base/sys/system_error_text.h"
#include "base/sys/write_all.h"

namespace quarlo::report {
namespace {

constexpr mode_t kFileMode = 0644;
constexpr size_t kTemporaryStemBytes = 64;

analyzerErrors::Error pathError(std::string op, const std::string& path, int errnoValue) {
  return std::make_shared<PathError>(std::move(op), path, errnoValue);
}

analyzerErrors::Error writeAll(int fd, std::string_view bytes, const std::string& path) {
  int reason = base::sys::WriteAll(fd, bytes);
  return reason == 0 ? nullptr : pathError("write", path, reason);
}

analyzerErrors::Error writeInPlace(const std::string& path, std::string_view document) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode);
  if (fd < 0) return pathError("open", path, errno);
  analyzerErrors::Error err = writeAll(fd, document, path);
  if (::close(fd) != 0 && err == nullptr) err = pathError("close", path, errno);
  return err;
}

// writeTemporary fills the open temporary file and closes it.
analyzerErrors::Error writeTemporary(int fd, std::string_view document, const std::string& path) {
  analyzerErrors::Error err = writeAll(fd, document, path);
  if (err == nullptr && ::fchmod(fd, kFileMode) != 0) err = pathError("chmod", path, errno);
  if (err == nullptr && ::fsync(fd) != 0) err = pathError("sync", path, errno);
  if (::close(fd) != 0 && err == nullptr) err = pathError("close", path, errno);
  return err;
}

// temporaryBeside returns the pattern of a temporary file in the directory of
// target, for mkostemp.
std::string temporaryBeside(const std::string& target) {
  size_t slash = target.rfind('/');
  std::string dir = slash == std::string::npos ? "." : target.substr(0, slash);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  // A shortened name keeps the temporary within the file-name length limit.
  return dir + "/." + base.substr(0, kTemporaryStemBytes) + ".tmp-XXXXXX";
}

// refusedButWritable says whether a directory that refused a new file with
// reason still leaves the in-place write of an existing target.
bool refusedButWritable(int reason, const std::string& target) {
  return (reason == EACCES || reason == EPERM) && ::access(target.c_str(), W_OK) == 0;
}

// replaceAtomically writes a sibling temporary file and renames it over target;
// errors name path, the destination as the caller gave it. A directory that
// refuses new files while the target exists leaves only the in-place write.
analyzerErrors::Error replaceAtomically(const std::string& target, const std::string& path,
                                        std::string_view document) {
  std::string temporary = temporaryBeside(target);
  int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    int reason = errno;
    if (refusedButWritable(reason, target)) return writeInPlace(path, document);
    return pathError("open", path, reason);
  }
  analyzerErrors::Error err = writeTemporary(fd, document, path);
  if (err == nullptr && ::rename(temporary.c_str(), target.c_str()) != 0) {
    err = pathError("rename", path, errno);
  }
  if (err != nullptr) ::unlink(temporary.c_str());
  return err;
}

// Paths under /dev and /proc name descriptors and devices (/dev/stderr,
// /proc/self/fd/1) even when they resolve to a regular file; replacing that
// file would cut it off from the descriptor that the path stands for.
bool namesADescriptor(const std::string& path) {
  return path.starts_with("/dev/") || path.starts_with("/proc/");
}

bool isSymlink(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// resolvedPath is path with every symbolic link resolved, or nothing.
std::optional<std::string> resolvedPath(const std::string& path) {
  std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                       &std::free);
  if (resolved == nullptr) return std::nullopt;
  return std::string(resolved.get());
}

// checkReplaceable tries what replaceAtomically does first: a temporary file
// beside target, removed at once.
analyzerErrors::Error checkReplaceable(const std::string& target, const std::string& path) {
  std::string temporary = temporaryBeside(target);
  int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    int reason = errno;
    return refusedButWritable(reason, target) ? nullptr : pathError("open", path, reason);
  }
  ::close(fd);
  ::unlink(temporary.c_str());
  return nullptr;
}

analyzerErrors::Error writeFile(const std::string& path, std::string_view document) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    // A dangling link is followed, as an ordinary create would do.
    if (isSymlink(path)) return writeInPlace(path, document);
    return replaceAtomically(path, path, document);
  }
  if (!S_ISREG(st.st_mode) || namesADescriptor(path)) return writeInPlace(path, document);
  if (!isSymlink(path)) return replaceAtomically(path, path, document);
  // Replace the file the link points to, so that the link itself survives.
  std::optional<std::string> resolved = resolvedPath(path);
  if (!resolved) return pathError("open", path, errno);
  return replaceAtomically(*resolved, path, document);
}

// checkFile follows writeFile's choices without writing anything.
analyzerErrors::Error checkFile(const std::string& path) {
  if (path.empty()) return pathError("open", path, ENOENT);
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    int reason = errno;
    // A dangling link is written through in place; where it leads is left to that write.
    if (isSymlink(path)) return nullptr;
    if (reason != ENOENT) return pathError("open", path, reason);
    return checkReplaceable(path, path);
  }
  if (S_ISDIR(st.st_mode)) return pathError("open", path, EISDIR);
  if (!S_ISREG(st.st_mode) || namesADescriptor(path)) {
    return ::access(path.c_str(), W_OK) == 0 ? nullptr : pathError("open", path, errno);
  }
  if (!isSymlink(path)) return checkReplaceable(path, path);
  std::optional<std::string> resolved = resolvedPath(path);
  if (!resolved) return pathError("open", path, errno);
  return checkReplaceable(*resolved, path);
}

}  // namespace

PathError::PathError(std::string op, std::string path, int errnoValue)
    : op_(std::move(op)), path_(std::move(path)), errno_(errnoValue) {}

std::string PathError::Error() const { return base::sys::SystemErrorText(op_, path_, errno_); }

bool IsNotExist(const analyzerErrors::Error& err) {
  if (err == nullptr) return false;
  if (auto* pathErr = dynamic_cast<const PathError*>(err.get())) {
    return pathErr->Errno() == ENOENT;
  }
  for (const analyzerErrors::Error& inner : err->Unwrap()) {
    if (IsNotExist(inner)) return true;
  }
  return false;
}

analyzerErrors::Error WriteDocument(const std::string& path, std::string_view document) {
  if (path == kStdoutPath) return logger::WriteDocumentToStdout(document);
  return writeFile(path, document);
}

analyzerErrors::Error CheckDocumentPath(const std::string& path) {
  if (path == kStdoutPath) return nullptr;
  return checkFile(path);
}

}  // namespace quarlo::report
