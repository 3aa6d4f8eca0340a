// UTF-8 decoding with the Go toolchain's rules, which the line hash and the
// JSON writer must follow byte for byte.
#pragma once

#include <cstddef>
#include <string_view>

namespace quarlo::analysis {

// kRuneError is the code point that stands for an invalid UTF-8 sequence.
inline constexpr char32_t kRuneError = 0xFFFD;

// DecodedRune is one code point read from UTF-8 text and the bytes it took.
struct DecodedRune {
  char32_t rune;
  size_t size;
};

// DecodeRune reads the sequence that starts at text[at] (at < text.size()).
// An invalid or incomplete sequence, an overlong form, a surrogate or a value
// above U+10FFFF yields kRuneError with size 1, so that decoding resumes at the
// next byte.
DecodedRune DecodeRune(std::string_view text, size_t at);

// RuneCount returns the number of code points in text, counting every byte of
// an invalid sequence as one.
size_t RuneCount(std::string_view text);

// IsDecimalDigit reports whether r belongs to the Unicode category Nd (decimal
// digits of every script, Unicode 15.0), not only the ASCII digits.
bool IsDecimalDigit(char32_t r);

}  // namespace quarlo::analysis
