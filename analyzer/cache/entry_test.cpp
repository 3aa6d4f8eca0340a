/*
 * Tests the cache entry format end to end: round trip, refusal of every truncation and every
 * flipped byte, and the error messages. The sample entry carries edge values to exercise the
 * varint and string encodings. These include a line number above 32 bits, the extreme 32-bit
 * hashes, a non-ASCII filename with a newline, empty strings and a file with no diagnostics.
 */
#include "analyzer/cache/entry.h"

#include <gtest/gtest.h>

namespace quarlo::cache {
namespace {

// Keys are SHA-256 digests of short texts, so "k" and "other" give different keys.
Key keyOf(std::string_view text) { return base::sha256::Sum(text); }

analysis::Diagnostic diagnostic(std::string rule, std::string message, std::string file) {
  analysis::Diagnostic d;
  d.Rule = std::move(rule);
  d.Message = std::move(message);
  analysis::Position p;
  p.File = std::move(file);
  p.StartLine = 12;
  // 2^40 is wider than 32 bits and takes six varint bytes.
  p.EndLine = 1ull << 40;
  p.StartColumn = 3;
  p.EndColumn = 0;
  // 0xffffffff is the largest value reader::Uint32 accepts; 0x80000000 sets only the top bit.
  p.CurLineHash = 0xffffffffu;
  p.NextLineHash = 1;
  p.PrevLineHash = 0x80000000u;
  d.Positions = {p, p};
  d.Level = 2;
  d.FalseAlarmMark = true;
  d.CweId = 787;
  d.SastId = "OWASP-10.2.3, SEC-BUF-OVERFLOW";
  return d;
}

Entry sample() {
  Entry e;
  e.Files.push_back({"/p/a.go", {diagnostic("V8001", "Identical 'a' < \"b\"", "/p/a.go")}});
  // Strings are length-prefixed, so a newline and multi-byte UTF-8 in a filename round-trip as
  // plain bytes.
  e.Files.push_back({"/p/ü\nb.go", {}});
  e.Files.push_back({"/p/c.go", {diagnostic("V082", "", "/p/c.go"), diagnostic("V8013", "x", "")}});
  e.ProjectDiagnostics = {diagnostic("V083", "package p: errors", "")};
  e.SourceFilesFound = 7;
  e.SkippedBySourceFiles = true;
  e.FactsUnit = "0 internal/x";
  e.FactsKey = "library 00ff";
  e.Facts = "V8022 interface methods\nclose\n";
  return e;
}

// The size assertion returns from this helper before the loop could index past the shorter list.
void expectSame(const analysis::Diagnostic& a, const analysis::Diagnostic& b) {
  EXPECT_EQ(a.Rule, b.Rule);
  EXPECT_EQ(a.Message, b.Message);
  EXPECT_EQ(a.Level, b.Level);
  EXPECT_EQ(a.FalseAlarmMark, b.FalseAlarmMark);
  EXPECT_EQ(a.CweId, b.CweId);
  EXPECT_EQ(a.SastId, b.SastId);
  ASSERT_EQ(a.Positions.size(), b.Positions.size());
  for (size_t i = 0; i < a.Positions.size(); ++i) {
    const analysis::Position &p = a.Positions[i], &q = b.Positions[i];
    EXPECT_EQ(p.File, q.File);
    EXPECT_EQ(p.StartLine, q.StartLine);
    EXPECT_EQ(p.EndLine, q.EndLine);
    EXPECT_EQ(p.StartColumn, q.StartColumn);
    EXPECT_EQ(p.EndColumn, q.EndColumn);
    EXPECT_EQ(p.CurLineHash, q.CurLineHash);
    EXPECT_EQ(p.NextLineHash, q.NextLineHash);
    EXPECT_EQ(p.PrevLineHash, q.PrevLineHash);
  }
}

TEST(CacheEntry, ReadsBackWhatWasWritten) {
  Entry in = sample();
  Entry out;
  // DecodeEntry returns nullptr on success.
  ASSERT_EQ(DecodeEntry(EncodeEntry(keyOf("k"), in), keyOf("k"), out), nullptr);
  EXPECT_EQ(out.SourceFilesFound, 7u);
  EXPECT_TRUE(out.SkippedBySourceFiles);
  ASSERT_EQ(out.Files.size(), in.Files.size());
  for (size_t i = 0; i < in.Files.size(); ++i) {
    EXPECT_EQ(out.Files[i].Filename, in.Files[i].Filename);
    ASSERT_EQ(out.Files[i].Diagnostics.size(), in.Files[i].Diagnostics.size());
    for (size_t j = 0; j < in.Files[i].Diagnostics.size(); ++j) {
      expectSame(out.Files[i].Diagnostics[j], in.Files[i].Diagnostics[j]);
    }
  }
  ASSERT_EQ(out.ProjectDiagnostics.size(), 1u);
  expectSame(out.ProjectDiagnostics[0], in.ProjectDiagnostics[0]);
  EXPECT_EQ(out.FactsUnit, in.FactsUnit);
  EXPECT_EQ(out.FactsKey, in.FactsKey);
  EXPECT_EQ(out.Facts, in.Facts);
}

// Every cut of an entry and every changed byte is refused, never read as a
// result: the header checks the format, the key and the length, and the
// checksum the payload.
TEST(CacheEntry, RefusesEveryTruncationAndEveryAlteredByte) {
  std::string bytes = EncodeEntry(keyOf("k"), sample());
  // Covers every prefix from empty to one byte short of the full entry.
  for (size_t n = 0; n < bytes.size(); ++n) {
    Entry out;
    EXPECT_NE(DecodeEntry(bytes.substr(0, n), keyOf("k"), out), nullptr) << "cut at " << n;
  }
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::string altered = bytes;
    // XOR with 0x10 changes each byte in turn. It hits the magic, version, key, length, payload
    // and checksum, and each needs its own check to refuse it.
    altered[i] = static_cast<char>(altered[i] ^ 0x10);
    Entry out;
    EXPECT_NE(DecodeEntry(altered, keyOf("k"), out), nullptr) << "byte " << i;
  }
}

TEST(CacheEntry, SaysWhyAnEntryIsRefused) {
  std::string bytes = EncodeEntry(keyOf("k"), sample());
  std::string otherVersion = bytes;
  // Offset 27 is the first version byte, right after the 27-byte magic; 9 differs from the current
  // version.
  otherVersion[27] = 9;  // the format version follows the magic line
  std::string longer = bytes + "x";
  struct refusal {
    std::string bytes;
    Key key;
    std::string text;
  };
  std::vector<refusal> cases = {
      {"", keyOf("k"), "not a result cache entry"},
      {std::string(200, 'x'), keyOf("k"), "not a result cache entry"},
      {otherVersion, keyOf("k"),
       "an entry of format 9, not " + std::to_string(kEntryFormatVersion)},
      {bytes, keyOf("other"), "an entry of another key"},
      {bytes.substr(0, bytes.size() - 1), keyOf("k"), "a truncated entry"},
      {longer, keyOf("k"), "a truncated entry"},
  };
  // Messages are matched by substring, so a message may carry more detail, such as the two version
  // numbers.
  for (const refusal& c : cases) {
    Entry out;
    base::errors::Error err = DecodeEntry(c.bytes, c.key, out);
    ASSERT_NE(err, nullptr) << c.text;
    EXPECT_NE(err->Error().find(c.text), std::string::npos) << err->Error();
  }
}

}  // namespace
}  // namespace quarlo::cache
