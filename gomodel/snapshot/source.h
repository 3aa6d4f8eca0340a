// Where snapshot bytes come from: a file descriptor, a stream or memory.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

#include "base/errors/error.h"

namespace quarlo::gomodel::snapshot {

// ReadResult is the outcome of one ByteSource::Read: Size bytes were stored;
// Size 0 without an error means the end of the input.
struct ReadResult {
  size_t Size = 0;
  base::errors::Error Err;
};

// ByteSource delivers the bytes of a snapshot in order, as they arrive.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Read stores up to size bytes (size > 0) in buffer, blocking until at
  // least one byte, the end of the input or an error.
  virtual ReadResult Read(char* buffer, size_t size) = 0;
};

// FdSource reads a file descriptor that it does not own.
class FdSource final : public ByteSource {
 public:
  explicit FdSource(int fd) : fd_(fd) {}
  ReadResult Read(char* buffer, size_t size) override;

 private:
  int fd_;
};

// StreamSource reads a std::istream.
class StreamSource final : public ByteSource {
 public:
  explicit StreamSource(std::istream& in) : in_(in) {}
  ReadResult Read(char* buffer, size_t size) override;

 private:
  std::istream& in_;
};

// MemorySource reads bytes held elsewhere, which must outlive it.
class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  ReadResult Read(char* buffer, size_t size) override;

 private:
  std::string_view bytes_;
};

}  // namespace quarlo::gomodel::snapshot
