#include "base/text/escape_controls.h"

#include "base/utf8/utf8.h"

namespace quarlo::base::text {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void appendHex(std::string& out, const char* prefix, unsigned value, int digits) {
  out += prefix;
  // Digits go from the most significant down: 0x85 with four digits gives 0085.
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
    out += kHexDigits[(value >> shift) & 0xf];
}

// letterEscape is Go's one-letter escape of an ASCII control, or 0.
char letterEscape(unsigned char c) {
  switch (c) {
    case '\a':
      return 'a';
    case '\b':
      return 'b';
    case '\t':
      return 't';
    case '\n':
      return 'n';
    case '\v':
      return 'v';
    case '\f':
      return 'f';
    case '\r':
      return 'r';
    default:
      return 0;
  }
}

void appendAsciiControl(std::string& out, unsigned char c) {
  if (char letter = letterEscape(c)) {
    out += '\\';
    out += letter;
    return;
  }
  appendHex(out, "\\x", c, 2);
}

}  // namespace

std::string EscapeControls(std::string_view text, std::string_view keep) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[at]);
    if (c < 0x80) {
      bool control = c < 0x20 || c == 0x7f;
      // keep is searched only for ASCII controls, so it can never spare a C1 control or an invalid
      // byte.
      if (control && keep.find(static_cast<char>(c)) == std::string_view::npos) {
        appendAsciiControl(out, c);
      } else {
        out += static_cast<char>(c);
      }
      ++at;
      continue;
    }
    utf8::DecodedRune r = utf8::DecodeRune(text, at);
    // Only a size-1 error is an invalid byte; a real U+FFFD decodes with size 3 and is copied as
    // it is.
    if (r.rune == utf8::kRuneError && r.size == 1) {
      appendHex(out, "\\x", c, 2);
    } else if (r.rune >= 0x80 && r.rune <= 0x9f) {
      appendHex(out, "\\u", static_cast<unsigned>(r.rune), 4);
    } else {
      out.append(text.substr(at, r.size));
    }
    at += r.size;
  }
  return out;
}

}  // namespace quarlo::base::text
