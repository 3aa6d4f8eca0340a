/*
 * Reads a descriptor in 64 KiB chunks until end of file or an error; a chunk that would push out
 * past maxBytes is dropped whole, not cut.
 */
#include "base/sys/read_all.h"

#include <unistd.h>

#include <cerrno>

namespace quarlo::base::sys {

ReadResult ReadAll(int fd, size_t maxBytes, std::string& out) {
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return {};
    if (n < 0) {
      if (errno == EINTR) continue;
      return {errno, false};
    }
    if (out.size() + static_cast<size_t>(n) > maxBytes) return {0, true};
    out.append(buffer, static_cast<size_t>(n));
  }
}

}  // namespace quarlo::base::sys
