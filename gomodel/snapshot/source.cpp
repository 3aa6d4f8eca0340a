/*
 * Implements three byte sources. Each returns size 0 without an error only when its input has no
 * more bytes.
 */
#include "gomodel/snapshot/source.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace quarlo::gomodel::snapshot {

ReadResult FdSource::Read(char* buffer, size_t size) {
  while (true) {
    ssize_t n = ::read(fd_, buffer, size);
    if (n >= 0) return {static_cast<size_t>(n), nullptr};
    // A read interrupted by a signal is retried, not reported.
    if (errno != EINTR) {
      return {0,
              base::errors::NewError(std::string("reading the snapshot: ") + std::strerror(errno))};
    }
  }
}

ReadResult StreamSource::Read(char* buffer, size_t size) {
  in_.read(buffer, static_cast<std::streamsize>(size));
  auto n = static_cast<size_t>(in_.gcount());
  // A short read is not an error. Only a bad stream that delivered no bytes fails; bytes read
  // before it went bad are still returned.
  if (n == 0 && in_.bad()) return {0, base::errors::NewError("reading the snapshot failed")};
  return {n, nullptr};
}

ReadResult MemorySource::Read(char* buffer, size_t size) {
  // Copies what is left, up to size, and drops it from the front of the view.
  size_t n = std::min(size, bytes_.size());
  std::memcpy(buffer, bytes_.data(), n);
  bytes_.remove_prefix(n);
  return {n, nullptr};
}

}  // namespace quarlo::gomodel::snapshot
