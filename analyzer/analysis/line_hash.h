// Hashes of source lines, which let a later run recognise a finding after
// unrelated edits. The hash is shared with suppress files and with reports
// written by other tools, so it is fixed bit for bit.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quarlo::analysis {

// GetHashCodeQuarlo returns the hash of one line. False-alarm comments such as
// //-V8001 are removed first, so adding or removing one keeps the hash. The
// remaining bytes are folded by a one-bit left rotation and an XOR, skipping
// blanks, tabs and bytes of 0x80 and above. Only the first n bytes are looked
// at, n being the number of code points: a line with multi-byte characters
// loses as many bytes at its end as its characters have extra bytes.
uint32_t GetHashCodeQuarlo(std::string_view text);

// SplitLines splits source at every "\n". The pieces keep any "\r", and a final
// line end gives a last, empty piece; empty source is one empty line.
std::vector<std::string_view> SplitLines(std::string_view source);

// LineHashes are the hashes of a line and its two neighbours.
struct LineHashes {
  uint32_t Prev = 0;
  uint32_t Cur = 0;
  uint32_t Next = 0;
};

// HashLinesAround returns the hashes around line (counted from 1) of lines. A
// missing neighbour, before the first or after the last line, hashes as the
// empty text. Returns nullopt when line is not among lines.
std::optional<LineHashes> HashLinesAround(const std::vector<std::string_view>& lines,
                                          uint64_t line);

}  // namespace quarlo::analysis
