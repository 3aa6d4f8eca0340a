/*
 * Implements the buffered reader with three pointers into the buffer: pos_ is the next byte, end_
 * is the end of the buffered bytes, and stop_ is the nearer of end_ and the section's limit. Fast
 * paths therefore compare only pos_ with stop_. When pos_ reaches stop_, fill either reports the
 * end of the section or refills the buffer through readMore. A recorded failure sets stop_ to
 * pos_, which sends every later read into fill; fill returns false once a failure is recorded, so
 * those reads yield zeros.
 */
#include "gomodel/snapshot/input.h"

#include <algorithm>
#include <cstring>

namespace quarlo::gomodel::snapshot {

Input::Input(ByteSource& source)
    : source_(source), buffer_(std::make_unique_for_overwrite<char[]>(kBufferSize)) {
  // All three pointers start at the buffer's start, so the first read finds nothing buffered and
  // goes through fill.
  pos_ = end_ = stop_ = buffer_.get();
}

Input::Input(ByteSource& source, uint64_t startOffset) : Input(source) {
  bufferOffset_ = startOffset;
}

void Input::FailWith(const base::errors::Error& err) {
  // A null err is ignored, and only the first failure is kept.
  if (err_ != nullptr || err == nullptr) return;
  err_ = err;
  // Collapsing stop_ onto pos_ makes the next read go through fill, which then stops it.
  stop_ = pos_;
}

void Input::FailAt(uint64_t offset, const std::string& what) {
  if (err_ != nullptr) return;
  err_ = base::errors::NewError("snapshot: " + what + " at byte offset " + std::to_string(offset));
  // Nothing more is read once a failure is recorded.
  stop_ = pos_;
}

void Input::updateStop() {
  uint64_t available = static_cast<uint64_t>(end_ - pos_);
  // Outside a section limit_ is UINT64_MAX, so stop_ is just end_. Example: 100 bytes buffered and
  // the section ending 30 bytes ahead gives stop_ = pos_ + 30.
  uint64_t remaining = limit_ - Offset();
  stop_ = pos_ + std::min(available, remaining);
}

void Input::EnterSection(uint64_t length) {
  if (Failed()) return;
  // Clamping keeps the sum from wrapping. For example, at offset 10 a length of UINT64_MAX gives a
  // limit_ of UINT64_MAX, not 9.
  limit_ = Offset() + std::min(length, UINT64_MAX - Offset());
  updateStop();
}

void Input::LeaveSection() {
  if (Failed()) return;
  if (Offset() != limit_) {
    Fail("section has " + std::to_string(limit_ - Offset()) + " unread bytes");
    return;
  }
  // Sections do not nest: leaving one restores the unbounded limit.
  limit_ = UINT64_MAX;
  updateStop();
}

bool Input::readMore() {
  // bufferOffset_ is rebased before pos_ returns to the buffer's start, so Offset() is the same
  // across the refill.
  bufferOffset_ = Offset();
  pos_ = end_ = buffer_.get();
  if (!eof_) {
    ReadResult r = source_.Read(buffer_.get(), kBufferSize);
    if (r.Err != nullptr) {
      FailAt(Offset(), r.Err->Error());
      return false;
    }
    // A zero-byte read marks the end; later refills skip the source and leave the buffer empty.
    if (r.Size == 0) eof_ = true;
    end_ += r.Size;
  }
  updateStop();
  return true;
}

bool Input::fill() {
  if (Failed()) return false;
  // Past this check, pos_ == stop_ can only mean pos_ == end_, which is what readMore requires.
  if (Offset() >= limit_) {
    Fail("section ends inside an item");
    return false;
  }
  if (!readMore()) return false;
  // stop_ still equals pos_ after the refill only if the source delivered no byte.
  if (pos_ == stop_) {
    Fail("unexpected end of the snapshot (truncated stream)");
    return false;
  }
  return true;
}

bool Input::AtEnd() {
  if (Failed() || pos_ < end_) return false;
  if (eof_) return true;
  // With an empty buffer and no end seen yet, one more read decides. If it brings no bytes, the
  // input has ended; if it brings bytes, they stay buffered for later reads.
  return readMore() && pos_ == end_;
}

uint8_t Input::Byte() {
  if (pos_ == stop_ && !fill()) return 0;
  return static_cast<uint8_t>(*pos_++);
}

uint64_t Input::longUvarint() {
  // Fast path: a whole varint is buffered within the bound.
  if (stop_ - pos_ >= 10) {
    uint64_t v = 0;
    // Nine groups of seven bits fill bits 0 to 62. The tenth byte may carry only bit 63, so nine
    // 0xFF bytes then 0x01 give UINT64_MAX, and any tenth byte above 1 overflows.
    for (int shift = 0; shift < 63; shift += 7) {
      auto b = static_cast<uint8_t>(*pos_++);
      v |= static_cast<uint64_t>(b & 0x7F) << shift;
      if (b < 0x80) return v;
    }
    auto b = static_cast<uint8_t>(*pos_++);
    if (b > 1) {
      FailAt(Offset() - 1, "varint overflows 64 bits");
      return 0;
    }
    return v | (static_cast<uint64_t>(b) << 63);
  }
  return slowUvarint();
}

uint64_t Input::slowUvarint() {
  // This path reads byte by byte through Byte, so it crosses refills and section bounds. Its
  // overflow error names the varint's first byte.
  uint64_t start = Offset();
  uint64_t v = 0;
  for (int shift = 0; shift < 70; shift += 7) {
    uint8_t b = Byte();
    if (Failed()) return 0;
    if (shift == 63 && b > 1) {
      FailAt(start, "varint overflows 64 bits");
      return 0;
    }
    v |= static_cast<uint64_t>(b & 0x7F) << shift;
    if (b < 0x80) return v;
  }
  FailAt(start, "varint overflows 64 bits");
  return 0;
}

int64_t Input::Svarint() {
  uint64_t u = Uvarint();
  // Undoes zigzag encoding, which maps 0, 1, 2, 3 to 0, -1, 1, -2. For example, u = 3 gives 1 ^ -1
  // = -2.
  return static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1);
}

std::string_view Input::Bytes(uint64_t n, arena::Arena& arena) {
  if (n == 0 || Failed()) return {};
  // When all n bytes lie before stop_, they are copied straight from the buffer. Otherwise String
  // checks n against the section and collects the bytes across refills.
  if (n <= static_cast<uint64_t>(stop_ - pos_)) {
    std::string_view bytes = arena.CopyString({pos_, static_cast<size_t>(n)});
    pos_ += n;
    return bytes;
  }
  std::string collected;
  String(n, collected);
  return Failed() ? std::string_view() : arena.CopyString(collected);
}

void Input::String(uint64_t n, std::string& out) {
  out.clear();
  if (n == 0 || Failed()) return;
  // Outside a section Remaining is near UINT64_MAX, so there only the chunked loop below bounds
  // memory.
  if (n > Remaining()) {
    Fail("length " + std::to_string(n) + " exceeds the " + std::to_string(Remaining()) +
         " bytes left in the section");
    return;
  }
  // A long string is collected piece by piece, so that memory grows only
  // with bytes that really arrive, whatever length a corrupt stream claims.
  while (out.size() < n) {
    if (pos_ == stop_ && !fill()) return;
    // Each chunk is the smaller of what is still wanted and what lies buffered before stop_.
    size_t chunk = static_cast<size_t>(std::min<uint64_t>(n - out.size(), stop_ - pos_));
    out.append(pos_, chunk);
    pos_ += chunk;
  }
}

bool Input::Literal(std::string_view bytes) {
  for (char c : bytes) {
    uint8_t b = Byte();
    // Stops at the first mismatch and leaves the rest of the literal unread.
    if (Failed() || static_cast<char>(b) != c) return false;
  }
  return true;
}

uint64_t Input::Count(const char* what) {
  uint64_t at = Offset();
  uint64_t n = Uvarint();
  if (!Failed() && n > Remaining()) {
    FailAt(at, std::string(what) + " count " + std::to_string(n) + " exceeds the section");
    return 0;
  }
  return Failed() ? 0 : n;
}

uint64_t Input::Index(uint64_t limit, const char* what) {
  uint64_t at = Offset();
  uint64_t i = Uvarint();
  if (!Failed() && i >= limit) {
    FailAt(at, std::string(what) + " " + std::to_string(i) + " out of range (" +
                   std::to_string(limit) + ")");
    return 0;
  }
  return Failed() ? 0 : i;
}

}  // namespace quarlo::gomodel::snapshot
