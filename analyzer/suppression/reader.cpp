#include "analyzer/suppression/reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>

#include "analyzer/analyzerErrors/kind_constructors.h"
#include "analyzer/report/document_output.h"
#include "base/sys/read_all.h"

namespace quarlo::suppression {
namespace {

using analyzerErrors::Error;

Error pathError(std::string op, const std::string& path, int reason) {
  return std::make_shared<report::PathError>(std::move(op), path, reason);
}

// readBounded reads fd to its end, refusing more than kMaxSuppressionFileBytes.
Error readBounded(int fd, const std::string& path, std::string& out) {
  base::sys::ReadResult read = base::sys::ReadAll(fd, kMaxSuppressionFileBytes, out);
  if (read.error != 0) return pathError("read", path, read.error);
  if (read.tooLarge) {
    return analyzerErrors::NewError("the file is larger than " +
                                    std::to_string(kMaxSuppressionFileBytes >> 20) + " MiB");
  }
  return nullptr;
}

// readWhole reads the file at path. It is opened without blocking, so that a
// named pipe nobody writes to reads as empty instead of waiting forever; a pipe
// or device is then read as a stream, a directory is refused.
Error readWhole(const std::string& path, std::string& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return pathError("open", path, errno);
  Error err;
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    err = pathError("stat", path, errno);
  } else if (S_ISDIR(st.st_mode)) {
    err = pathError("read", path, EISDIR);
  } else if (!S_ISREG(st.st_mode) && ::fcntl(fd, F_SETFL, 0) != 0) {
    err = pathError("fcntl", path, errno);
  } else {
    err = readBounded(fd, path, out);
  }
  ::close(fd);
  return err;
}

ReadResult readAndDecode(const std::string& path) {
  std::string text;
  if (Error err = readWhole(path, text)) {
    return {nullptr, analyzerErrors::NewSuppressFileReadingError(path, err)};
  }
  SuppressionFileResult decoded = parseSuppressionFile(text);
  if (decoded.error != nullptr) {
    return {nullptr, analyzerErrors::NewSuppressFileReadingError(path, decoded.error)};
  }
  return {std::make_shared<const SuppressionFile>(std::move(decoded.file)), nullptr};
}

// cache holds every outcome of the process by path. The lock only guards
// against a caller on another thread: the run reads suppress files on one.
struct cache {
  std::mutex mu;
  std::map<std::string, ReadResult> byPath;
};

cache& processCache() {
  static cache* c = new cache();  // never destroyed: an abandoned thread may still ask
  return *c;
}

}  // namespace

ReadResult readSuppressionFile(const std::string& path) {
  cache& c = processCache();
  std::lock_guard lock(c.mu);
  auto found = c.byPath.find(path);
  if (found != c.byPath.end()) return found->second;
  ReadResult result = readAndDecode(path);
  c.byPath.emplace(path, result);
  return result;
}

}  // namespace quarlo::suppression
