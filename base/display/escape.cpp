/*
 * Walks the text one decoded UTF-8 sequence at a time and either copies the sequence as it stands
 * or appends an escape for it. A sequence that fails to decode is escaped one byte at a time, so
 * the walk resumes at the next byte.
 */
#include "base/display/escape.h"

#include "base/utf8/utf8.h"

namespace quarlo::base::display {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void appendHexByte(std::string& out, const char* prefix, unsigned value) {
  out += prefix;
  out += kHexDigits[(value >> 4) & 0xF];
  out += kHexDigits[value & 0xF];
}

// shortEscape is the letter of the one-letter escape of c, or 0.
char shortEscape(char32_t c) {
  switch (c) {
    case '\a':
      return 'a';
    case '\b':
      return 'b';
    case '\f':
      return 'f';
    case '\n':
      return 'n';
    case '\r':
      return 'r';
    case '\t':
      return 't';
    case '\v':
      return 'v';
    default:
      return 0;
  }
}

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace

std::string Escape(std::string_view text, Breaks breaks) {
  std::string out;
  out.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    utf8::DecodedRune r = utf8::DecodeRune(text, at);
    // A real U+FFFD decodes with size 3 and is kept; only the one-byte error form marks a bad
    // byte.
    if (r.rune == utf8::kRuneError && r.size == 1) {
      appendHexByte(out, "\\x", static_cast<unsigned char>(text[at]));
    } else if (!isControl(r.rune) ||
               (breaks == Breaks::kKeep && (r.rune == '\n' || r.rune == '\t'))) {
      out.append(text.substr(at, r.size));
    } else if (char letter = shortEscape(r.rune)) {
      out += '\\';
      out += letter;
    } else if (r.rune < 0x80) {
      appendHexByte(out, "\\x", static_cast<unsigned>(r.rune));
    } else {
      appendHexByte(out, "\\u00", static_cast<unsigned>(r.rune));
    }
    at += r.size;
  }
  return out;
}

}  // namespace quarlo::base::display
