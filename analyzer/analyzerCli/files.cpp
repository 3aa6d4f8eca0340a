/*
 * Operating-system helpers for the CLI validators. They read the working directory with a buffer
 * that grows as needed, read a whole file under a byte cap, and make paths absolute.
 */
#include "analyzer/analyzerCli/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "analyzer/pathutil/clean.h"
#include "base/sys/system_error_text.h"

namespace quarlo::analyzerCli {

WorkingDirectory CurrentWorkingDirectory() {
  std::vector<char> buffer(4096);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    // ERANGE means the buffer was too small, so it doubles from 4096. The check runs before each
    // resize, so 1 MiB is still tried and 2 MiB fails. Any other errno fails at once.
    if (errno != ERANGE || buffer.size() > (size_t{1} << 20)) {
      return {"", analyzerErrors::NewError(base::sys::SystemErrorText("getcwd", ".", errno))};
    }
    buffer.resize(buffer.size() * 2);
  }
  return {buffer.data(), nullptr};
}

analyzerErrors::Error ReadFileLimited(const std::string& path, size_t limit,
                                      std::string_view tooLarge, std::string& bytes) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return analyzerErrors::NewError(base::sys::SystemErrorText("open", path, errno));
  bytes.clear();
  std::vector<char> buffer(65536);
  analyzerErrors::Error err;
  while (err == nullptr) {
    ssize_t n = read(fd, buffer.data(), buffer.size());
    // A read of zero bytes is end of file and leaves the loop with err still null.
    if (n == 0) break;
    if (n < 0) {
      // On EINTR err stays null, so the loop retries the read.
      if (errno != EINTR)
        err = analyzerErrors::NewError(base::sys::SystemErrorText("read", path, errno));
    } else if (bytes.size() + static_cast<size_t>(n) > limit) {
      err = analyzerErrors::NewError("read " + path + ": " + std::string(tooLarge));
    } else {
      bytes.append(buffer.data(), static_cast<size_t>(n));
    }
  }
  // The descriptor is closed on every path past open; after an error, bytes keeps what was read so
  // far.
  close(fd);
  return err;
}

std::string MakeAbsolute(std::string_view path, std::string_view workingDir) {
  if (pathutil::IsAbsPath(path)) return pathutil::CleanPath(path);
  return pathutil::JoinPath(workingDir, path);
}

}  // namespace quarlo::analyzerCli
