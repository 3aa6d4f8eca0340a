// The primitive reads of the snapshot format over a ByteSource: bytes,
// varints and sections, with the byte offset of every failure.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/errors/error.h"
#include "gomodel/arena/arena.h"
#include "gomodel/snapshot/source.h"

namespace quarlo::gomodel::snapshot {

// Input buffers a ByteSource and decodes the format's primitives. The first
// failure sticks: later reads return zeros and Failed() stays true, so that
// callers may check once after a run of reads. Inside a section every read
// is bounded by the section's declared length.
class Input {
 public:
  explicit Input(ByteSource& source);
  // Input reads source as the part of a longer stream that starts at byte
  // startOffset of it, so that the offsets of its failures are the
  // stream's.
  Input(ByteSource& source, uint64_t startOffset);

  // Offset is the byte offset, from the start of the stream, of the next byte.
  uint64_t Offset() const { return bufferOffset_ + static_cast<uint64_t>(pos_ - buffer_.get()); }

  bool Failed() const { return err_ != nullptr; }
  const base::errors::Error& Err() const { return err_; }
  // Fail records "what at byte offset N" unless a failure is recorded already.
  void FailAt(uint64_t offset, const std::string& what);
  void Fail(const std::string& what) { FailAt(Offset(), what); }
  // FailWith records err, a failure met elsewhere in the stream, unless a
  // failure is recorded already.
  void FailWith(const base::errors::Error& err);

  // EnterSection bounds the reads to the next length bytes; LeaveSection
  // fails unless they were all read, and lifts the bound.
  void EnterSection(uint64_t length);
  void LeaveSection();
  // Remaining is the number of unread bytes of the current section.
  uint64_t Remaining() const { return limit_ - Offset(); }

  // AtEnd reports whether the input has no byte left (a read error counts as
  // a failure, not as the end).
  bool AtEnd();

  uint8_t Byte();
  // Uvarint reads an unsigned varint. Most are one byte long, which is read
  // here; the rest take the call.
  uint64_t Uvarint() {
    if (pos_ < stop_ && static_cast<uint8_t>(*pos_) < 0x80) {
      return static_cast<uint8_t>(*pos_++);
    }
    return longUvarint();
  }
  int64_t Svarint();
  // Bytes copies the next n bytes into arena (n is checked against the
  // section, so a corrupt length cannot cause a large allocation).
  std::string_view Bytes(uint64_t n, arena::Arena& arena);
  // String reads the next n bytes into out, checked as Bytes checks them.
  void String(uint64_t n, std::string& out);
  // Literal reads bytes.size() bytes and reports whether they equal bytes.
  bool Literal(std::string_view bytes);
  // Count reads the length of a list of what, which cannot exceed the
  // section's remaining bytes (every element takes one at least); 0 on
  // failure.
  uint64_t Count(const char* what);
  // Index reads a reference to one of limit items of what; 0 on failure.
  uint64_t Index(uint64_t limit, const char* what);

 private:
  // kBufferSize is the most that one read asks for. A read from the front
  // end's pipe returns 64 KiB at most, the pipe's own buffer; a read from a
  // file fills the buffer, all of whose pages then stay resident to the end
  // of the load. 64 KiB rather than 1 MiB lowers the peak of reading a saved
  // snapshot by 0.8 MB (go.uber.org/zap: from 25.5 MB to 24.7 MB) and reads
  // golang.org/x/tools's 35 MB as fast.
  static constexpr size_t kBufferSize = 64 << 10;

  // fill makes at least one more byte available within the bound; false at
  // the end of the section or the input (the failure is then recorded).
  bool fill();
  // readMore refills the buffer, all of whose bytes have been read, with what
  // the source has next; false on a read error (which is recorded).
  bool readMore();
  void updateStop();
  uint64_t longUvarint();
  uint64_t slowUvarint();

  ByteSource& source_;
  std::unique_ptr<char[]> buffer_;
  const char* pos_;
  const char* end_;            // end of the buffered bytes
  const char* stop_;           // min(end_, the section's end)
  uint64_t bufferOffset_ = 0;  // stream offset of buffer_[0]
  uint64_t limit_ = UINT64_MAX;
  bool eof_ = false;
  base::errors::Error err_;
};

}  // namespace quarlo::gomodel::snapshot
