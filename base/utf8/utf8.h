// UTF-8 with the Go toolchain's rules (unicode/utf8), which printed source,
// quoted strings, line hashes and JSON output must follow byte for byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quarlo::base::utf8 {

// kRuneError is the code point that stands for an invalid UTF-8 sequence.
inline constexpr char32_t kRuneError = 0xFFFD;

// kMaxRune is the largest Unicode code point.
inline constexpr char32_t kMaxRune = 0x10FFFF;

// DecodedRune is one code point read from UTF-8 text and the bytes it took.
struct DecodedRune {
  char32_t rune;
  size_t size;
};

// DecodeRune reads the sequence that starts at text[at], as Go's
// utf8.DecodeRuneInString(text[at:]) does. An invalid or incomplete sequence,
// an overlong form, a surrogate or a value above U+10FFFF yields kRuneError
// with size 1, so that decoding resumes at the next byte; at the end of text
// the result is kRuneError with size 0. Only kRuneError with size 1 means
// "invalid": the valid encoding of U+FFFD has size 3.
DecodedRune DecodeRune(std::string_view text, size_t at);

// RuneCount returns the number of code points in text, counting every byte
// that does not start a valid encoding as one.
size_t RuneCount(std::string_view text);

// ReplaceInvalid returns text with every byte that does not start a valid
// encoding replaced by the encoding of kRuneError, one for each such byte,
// as Go's conversion of a string to runes and back does.
std::string ReplaceInvalid(std::string_view text);

// AppendRune appends the encoding of r; a surrogate or a value above
// U+10FFFF is appended as kRuneError.
void AppendRune(std::string& out, char32_t r);

}  // namespace quarlo::base::utf8
