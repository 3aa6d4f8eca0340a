/*
 * Encodes a cache entry as a framed binary file and reads it back. The writer serialises the
 * payload as varints and length-prefixed strings. The reader reverses this in the same field
 * order, and its first failure sticks. WrapPayload frames the payload with the magic, a 4-byte
 * version, the 32-byte key, an 8-byte length and a trailing SHA-256 of the payload. DecodeEntry
 * checks those parts in that order and only then decodes the payload.
 */
#include "analyzer/cache/entry.h"

#include <cstring>
#include <limits>

namespace quarlo::cache {
namespace {

using base::errors::Error;

// The magic is 27 bytes including its newline, so the version starts at offset 27.
constexpr std::string_view kMagic = "quarlo-golang result cache\n";

// writer appends the payload's fields: unsigned varints and length-prefixed
// strings.
class writer {
 public:
  // Writes 7 bits per byte, lowest group first, setting the high bit on every byte but the last:
  // 300 becomes 0xAC 0x02.
  void Uint(uint64_t v) {
    while (v >= 0x80) {
      out_.push_back(static_cast<char>(v | 0x80));
      v >>= 7;
    }
    out_.push_back(static_cast<char>(v));
  }
  void String(std::string_view s) {
    Uint(s.size());
    out_.append(s);
  }
  // The field order here must match reader::Position exactly; the format has no field tags.
  void Position(const analysis::Position& p) {
    String(p.File);
    Uint(p.StartLine);
    Uint(p.EndLine);
    Uint(p.StartColumn);
    Uint(p.EndColumn);
    Uint(p.CurLineHash);
    Uint(p.NextLineHash);
    Uint(p.PrevLineHash);
  }
  void Diagnostic(const analysis::Diagnostic& d) {
    String(d.Rule);
    String(d.Message);
    Uint(d.Positions.size());
    for (const analysis::Position& p : d.Positions) Position(p);
    // The level is stored as its 32-bit unsigned pattern, which reader::Diagnostic casts back to
    // int.
    Uint(static_cast<uint32_t>(d.Level));
    Uint(d.FalseAlarmMark ? 1 : 0);
    Uint(d.CweId);
    String(d.SastId);
  }
  void Diagnostics(const std::vector<analysis::Diagnostic>& list) {
    Uint(list.size());
    for (const analysis::Diagnostic& d : list) Diagnostic(d);
  }
  // Moves the buffer out, so it is meant to be called once, after the last field.
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

// reader takes the payload's fields back; the first failure sticks and every
// later read gives zero values.
class reader {
 public:
  explicit reader(std::string_view in) : in_(in) {}

  bool ok() const { return ok_; }
  bool atEnd() const { return at_ == in_.size(); }

  // Reads at most ten bytes (shifts 0 to 63 in steps of 7). It fails at the end of input or when
  // the tenth byte still has its continuation bit set.
  uint64_t Uint() {
    uint64_t v = 0;
    for (int shift = 0; ok_ && shift < 64; shift += 7) {
      if (at_ == in_.size()) return fail();
      auto b = static_cast<uint8_t>(in_[at_++]);
      v |= uint64_t{b & 0x7fu} << shift;
      if (b < 0x80) return v;
    }
    return fail();
  }
  uint32_t Uint32() {
    uint64_t v = Uint();
    // A value above 2^32-1 fails, so a hash field can never silently lose its high bits.
    return v > std::numeric_limits<uint32_t>::max() ? static_cast<uint32_t>(fail()) : v;
  }
  // Count reads a list length, which cannot exceed the bytes left, since
  // every element takes at least one.
  uint64_t Count() {
    uint64_t n = Uint();
    // at_ never exceeds in_.size(), so the subtraction cannot wrap. A count of 5 with 3 bytes left
    // fails here, before any loop or allocation.
    return n > in_.size() - at_ ? fail() : n;
  }
  std::string String() {
    // Count bounds n by the bytes left, so substr and the advance of at_ stay inside the input.
    uint64_t n = Count();
    if (!ok_) return {};
    std::string s(in_.substr(at_, n));
    at_ += n;
    return s;
  }
  analysis::Position Position() {
    analysis::Position p;
    p.File = String();
    p.StartLine = Uint();
    p.EndLine = Uint();
    p.StartColumn = Uint();
    p.EndColumn = Uint();
    p.CurLineHash = Uint32();
    p.NextLineHash = Uint32();
    p.PrevLineHash = Uint32();
    return p;
  }
  analysis::Diagnostic Diagnostic() {
    analysis::Diagnostic d;
    d.Rule = String();
    d.Message = String();
    // The loop stops at the first failure, so a corrupt count cannot make it spin.
    for (uint64_t n = Count(); ok_ && n > 0; --n) d.Positions.push_back(Position());
    d.Level = static_cast<int>(Uint32());
    d.FalseAlarmMark = Uint() != 0;
    d.CweId = Uint32();
    d.SastId = String();
    return d;
  }
  std::vector<analysis::Diagnostic> Diagnostics() {
    std::vector<analysis::Diagnostic> list;
    for (uint64_t n = Count(); ok_ && n > 0; --n) list.push_back(Diagnostic());
    return list;
  }

 private:
  // Moving at_ to the end and returning 0 lets callers use the result as a value. Every later read
  // then also yields zero.
  uint64_t fail() {
    ok_ = false;
    at_ = in_.size();
    return 0;
  }

  std::string_view in_;
  size_t at_ = 0;
  bool ok_ = true;
};

// Writes little-endian, low byte first: version 2 in four bytes is 02 00 00 00.
void appendFixed(std::string& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

// The caller must supply at least `bytes` bytes; DecodeEntry ensures this with its kHeaderSize
// check.
uint64_t readFixed(std::string_view in, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint64_t{static_cast<uint8_t>(in[i])} << (8 * i);
  return v;
}

// The view points into key, so it is valid only while key lives.
std::string_view digestBytes(const Key& key) {
  return {reinterpret_cast<const char*>(key.data()), key.size()};
}

// The field order must match decodePayload: counts and flag, files, project diagnostics, then the
// three facts strings.
std::string encodePayload(const Entry& entry) {
  writer w;
  w.Uint(entry.SourceFilesFound);
  w.Uint(entry.SkippedBySourceFiles ? 1 : 0);
  w.Uint(entry.Files.size());
  for (const FileResult& file : entry.Files) {
    w.String(file.Filename);
    w.Diagnostics(file.Diagnostics);
  }
  w.Diagnostics(entry.ProjectDiagnostics);
  w.String(entry.FactsUnit);
  w.String(entry.FactsKey);
  w.String(entry.Facts);
  return w.Take();
}

// Files are appended to out, so out must start empty. out may be partly filled when this returns
// false.
bool decodePayload(std::string_view payload, Entry& out) {
  reader r(payload);
  out.SourceFilesFound = r.Uint();
  out.SkippedBySourceFiles = r.Uint() != 0;
  for (uint64_t n = r.Count(); r.ok() && n > 0; --n) {
    FileResult file;
    file.Filename = r.String();
    file.Diagnostics = r.Diagnostics();
    out.Files.push_back(std::move(file));
  }
  out.ProjectDiagnostics = r.Diagnostics();
  out.FactsUnit = r.String();
  out.FactsKey = r.String();
  out.Facts = r.String();
  // Trailing bytes after the last field make the payload malformed, even if every field read well.
  return r.ok() && r.atEnd();
}

// kHeaderSize is the magic, the format version, the key and the payload's
// length.
constexpr size_t kHeaderSize = kMagic.size() + 4 + 32 + 8;

}  // namespace

std::string EncodeEntry(const Key& key, const Entry& entry) {
  return WrapPayload(key, encodePayload(entry));
}

// With the 27-byte magic, the payload starts at offset 71 (27+4+32+8). An empty payload gives a
// 103-byte entry: 71 bytes of header plus the 32-byte checksum.
std::string WrapPayload(const Key& key, std::string_view payload) {
  std::string out(kMagic);
  appendFixed(out, kEntryFormatVersion, 4);
  out.append(digestBytes(key));
  appendFixed(out, payload.size(), 8);
  out.append(payload);
  out.append(digestBytes(base::sha256::Sum(payload)));
  return out;
}

Error DecodeEntry(std::string_view bytes, const Key& key, Entry& out) {
  // Checking the size first keeps the fixed-width reads and substr calls below within range.
  if (bytes.size() < kHeaderSize || bytes.substr(0, kMagic.size()) != kMagic) {
    return base::errors::NewError("not a result cache entry");
  }
  std::string_view rest = bytes.substr(kMagic.size());
  if (uint64_t version = readFixed(rest, 4); version != kEntryFormatVersion) {
    return base::errors::NewError("an entry of format " + std::to_string(version) + ", not " +
                                  std::to_string(kEntryFormatVersion));
  }
  if (rest.substr(4, 32) != digestBytes(key))
    return base::errors::NewError("an entry of another key");
  uint64_t length = readFixed(rest.substr(36), 8);
  std::string_view body = rest.substr(44);
  // The body must be exactly length plus the 32-byte checksum. A file one byte short or one byte
  // long is refused here.
  if (body.size() < 32 || length != body.size() - 32) {
    return base::errors::NewError("a truncated entry: its length does not match its header");
  }
  std::string_view payload = body.substr(0, length);
  // The checksum covers only the payload; the header is covered by the magic, version, key and
  // length checks.
  if (body.substr(length) != digestBytes(base::sha256::Sum(payload))) {
    return base::errors::NewError("an altered entry: its checksum does not match");
  }
  Entry decoded;
  // Decoding into a local leaves out untouched on every error path.
  if (!decodePayload(payload, decoded)) return base::errors::NewError("a malformed entry payload");
  out = std::move(decoded);
  // A null error means success.
  return nullptr;
}

}  // namespace quarlo::cache
