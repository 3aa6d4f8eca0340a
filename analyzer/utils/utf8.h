// Reading and writing UTF-8 one code point at a time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quarlo::utils {

// Utf8Rune is one code point read from text and the number of bytes it took;
// size 0 marks an invalid, truncated, overlong or surrogate sequence.
struct Utf8Rune {
  char32_t codePoint;
  size_t size;
};

// DecodeUtf8 reads the sequence that starts at text[at] (at < text.size()).
Utf8Rune DecodeUtf8(std::string_view text, size_t at);

// AppendUtf8 appends the encoding of codePoint, a valid Unicode scalar value.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace quarlo::utils
