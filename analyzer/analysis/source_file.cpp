/*
 * Reads a whole file into memory with POSIX calls. Each failing step becomes an error value whose
 * text names the operation and the path.
 */
#include "analyzer/analysis/source_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/sys/system_error_text.h"

namespace quarlo::analysis {
namespace {

SourceFile failure(const char* op, const std::string& path, int errnoValue) {
  return {{}, analyzerErrors::NewError(base::sys::SystemErrorText(op, path, errnoValue))};
}

}  // namespace

SourceFile ReadSourceFile(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return failure("open", path, errno);
  struct stat info {};
  // Opening a directory read-only succeeds, so a directory is rejected here and reported as EISDIR
  // under "read".
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    int err = S_ISDIR(info.st_mode) ? EISDIR : errno;
    close(fd);
    return failure("read", path, err);
  }
  SourceFile file;
  // st_size only sizes the reservation; the loop reads until end of file.
  if (info.st_size > 0) file.bytes.reserve(static_cast<size_t>(info.st_size));
  char buffer[1 << 16];
  while (true) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      // A read interrupted by a signal is retried.
      if (errno == EINTR) continue;
      int err = errno;
      close(fd);
      return failure("read", path, err);
    }
    file.bytes.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return file;
}

}  // namespace quarlo::analysis
