/*
 * Decodes UTF-8 strictly. leadInfo classifies a lead byte and bounds its second byte, and
 * DecodeRune uses that to build a code point or to fall back to kRuneError with size 1. RuneCount
 * steps through text with DecodeRune, and IsDecimalDigit binary-searches a sorted table of digit
 * ranges.
 */
#include "analyzer/analysis/utf8.h"

#include <algorithm>
#include <array>

namespace quarlo::analysis {
namespace {

// leadInfo describes a lead byte: the length of its sequence (0 when the byte
// cannot start one) and the range allowed for the second byte, which is what
// excludes overlong forms, surrogates and values above U+10FFFF.
struct LeadInfo {
  size_t size;
  unsigned char secondLow;
  unsigned char secondHigh;
};

// Lead bytes below 0xC2 are either continuation bytes or 0xC0 and 0xC1, which could only start
// overlong two-byte forms, so they get size 0. Narrowing the second byte rejects the rest: after
// 0xE0 it must be at least 0xA0 (no overlong three-byte forms), after 0xED at most 0x9F (no
// surrogates), after 0xF0 at least 0x90 (no overlong four-byte forms), and after 0xF4 at most 0x8F
// (nothing above U+10FFFF). 0xF5 and above start nothing.
LeadInfo leadInfo(unsigned char b) {
  if (b < 0xC2) return {0, 0, 0};
  if (b < 0xE0) return {2, 0x80, 0xBF};
  if (b == 0xE0) return {3, 0xA0, 0xBF};
  if (b == 0xED) return {3, 0x80, 0x9F};
  if (b < 0xF0) return {3, 0x80, 0xBF};
  if (b == 0xF0) return {4, 0x90, 0xBF};
  if (b < 0xF4) return {4, 0x80, 0xBF};
  if (b == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

bool isContinuation(unsigned char b) { return b >= 0x80 && b <= 0xBF; }

// First and last code point of each Nd range of Unicode 15.0.
struct DigitRange {
  char32_t first;
  char32_t last;
};

// IsDecimalDigit's lower_bound needs these ranges in ascending order and not overlapping, so a new
// range must be inserted in order.
constexpr std::array<DigitRange, 64> kDecimalDigits = {{
    {0x0030, 0x0039},   {0x0660, 0x0669},   {0x06F0, 0x06F9},   {0x07C0, 0x07C9},
    {0x0966, 0x096F},   {0x09E6, 0x09EF},   {0x0A66, 0x0A6F},   {0x0AE6, 0x0AEF},
    {0x0B66, 0x0B6F},   {0x0BE6, 0x0BEF},   {0x0C66, 0x0C6F},   {0x0CE6, 0x0CEF},
    {0x0D66, 0x0D6F},   {0x0DE6, 0x0DEF},   {0x0E50, 0x0E59},   {0x0ED0, 0x0ED9},
    {0x0F20, 0x0F29},   {0x1040, 0x1049},   {0x1090, 0x1099},   {0x17E0, 0x17E9},
    {0x1810, 0x1819},   {0x1946, 0x194F},   {0x19D0, 0x19D9},   {0x1A80, 0x1A89},
    {0x1A90, 0x1A99},   {0x1B50, 0x1B59},   {0x1BB0, 0x1BB9},   {0x1C40, 0x1C49},
    {0x1C50, 0x1C59},   {0xA620, 0xA629},   {0xA8D0, 0xA8D9},   {0xA900, 0xA909},
    {0xA9D0, 0xA9D9},   {0xA9F0, 0xA9F9},   {0xAA50, 0xAA59},   {0xABF0, 0xABF9},
    {0xFF10, 0xFF19},   {0x104A0, 0x104A9}, {0x10D30, 0x10D39}, {0x11066, 0x1106F},
    {0x110F0, 0x110F9}, {0x11136, 0x1113F}, {0x111D0, 0x111D9}, {0x112F0, 0x112F9},
    {0x11450, 0x11459}, {0x114D0, 0x114D9}, {0x11650, 0x11659}, {0x116C0, 0x116C9},
    {0x11730, 0x11739}, {0x118E0, 0x118E9}, {0x11950, 0x11959}, {0x11C50, 0x11C59},
    {0x11D50, 0x11D59}, {0x11DA0, 0x11DA9}, {0x11F50, 0x11F59}, {0x16A60, 0x16A69},
    {0x16AC0, 0x16AC9}, {0x16B50, 0x16B59}, {0x1D7CE, 0x1D7FF}, {0x1E140, 0x1E149},
    {0x1E2F0, 0x1E2F9}, {0x1E4F0, 0x1E4F9}, {0x1E950, 0x1E959}, {0x1FBF0, 0x1FBF9},
}};

}  // namespace

DecodedRune DecodeRune(std::string_view text, size_t at) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(at);
  if (lead < 0x80) return {lead, 1};
  LeadInfo info = leadInfo(lead);
  // The precondition at < text.size() keeps this subtraction from wrapping. A truncated sequence
  // such as "\xE2\x82" has 2 bytes left where 3 are needed, so it yields kRuneError with size 1.
  if (info.size == 0 || text.size() - at < info.size) return {kRuneError, 1};
  unsigned char second = byte(at + 1);
  if (second < info.secondLow || second > info.secondHigh) return {kRuneError, 1};
  // This keeps the payload bits of the lead byte: 0x7F >> 2 = 0x1F, >> 3 = 0x0F, >> 4 = 0x07. For
  // C3 A9 the lead gives 0xC3 & 0x1F = 3, then (3 << 6) | (0xA9 & 0x3F) = 0xC0 | 0x29 = 0xE9.
  char32_t rune = lead & (0x7F >> info.size);
  for (size_t i = 1; i < info.size; ++i) {
    if (!isContinuation(byte(at + i))) return {kRuneError, 1};
    rune = (rune << 6) | (byte(at + i) & 0x3F);
  }
  return {rune, info.size};
}

size_t RuneCount(std::string_view text) {
  size_t count = 0;
  for (size_t at = 0; at < text.size(); ++count) {
    // An ASCII byte skips the call. An invalid byte advances by 1, so "\xE2\x82" counts as 2 and
    // "a\xFFb" counts as 3.
    at += static_cast<unsigned char>(text[at]) < 0x80 ? 1 : DecodeRune(text, at).size;
  }
  return count;
}

bool IsDecimalDigit(char32_t r) {
  if (r < 0x80) return r >= '0' && r <= '9';
  // The predicate finds the first range whose last is not below r. r is a digit only if that range
  // also starts at or below r. For 0x66A the search stops at {0x06F0, 0x06F9}, and 0x06F0 > 0x66A,
  // so the result is false.
  auto range = std::lower_bound(kDecimalDigits.begin(), kDecimalDigits.end(), r,
                                [](const DigitRange& d, char32_t value) { return d.last < value; });
  return range != kDecimalDigits.end() && range->first <= r;
}

}  // namespace quarlo::analysis
