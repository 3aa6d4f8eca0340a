#include "base/utf8/utf8.h"

namespace quarlo::base::utf8 {
namespace {

// acceptRange is the range of the second byte that a lead byte allows: the
// narrower ranges after E0, ED, F0 and F4 rule out overlong forms, surrogates
// and values above U+10FFFF before the value is even put together.
struct acceptRange {
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
};

// sequenceSize returns the length of the sequence that lead starts, with the
// range of its second byte; 0 when lead starts none.
size_t sequenceSize(unsigned char lead, acceptRange& second) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (lead == 0xE0) second.low = 0xA0;
    if (lead == 0xED) second.high = 0x9F;
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (lead == 0xF0) second.low = 0x90;
    if (lead == 0xF4) second.high = 0x8F;
    return 4;
  }
  return 0;
}

bool isSurrogate(char32_t r) { return r >= 0xD800 && r <= 0xDFFF; }

}  // namespace

DecodedRune DecodeRune(std::string_view text, size_t at) {
  if (at >= text.size()) return {kRuneError, 0};
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[at + k]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  acceptRange second;
  const size_t size = sequenceSize(lead, second);
  if (size == 0 || text.size() - at < size) return {kRuneError, 1};
  if (byte(1) < second.low || byte(1) > second.high) return {kRuneError, 1};
  char32_t r = lead & (0x7F >> size);
  for (size_t k = 1; k < size; ++k) {
    if (k > 1 && (byte(k) & 0xC0) != 0x80) return {kRuneError, 1};
    r = (r << 6) | (byte(k) & 0x3F);
  }
  return {r, size};
}

size_t RuneCount(std::string_view text) {
  size_t count = 0;
  for (size_t at = 0; at < text.size(); ++count) {
    at += static_cast<unsigned char>(text[at]) < 0x80 ? 1 : DecodeRune(text, at).size;
  }
  return count;
}

void AppendRune(std::string& out, char32_t r) {
  if (r > kMaxRune || isSurrogate(r)) r = kRuneError;
  if (r < 0x80) {
    out += static_cast<char>(r);
  } else if (r < 0x800) {
    out += static_cast<char>(0xC0 | (r >> 6));
    out += static_cast<char>(0x80 | (r & 0x3F));
  } else if (r < 0x10000) {
    out += static_cast<char>(0xE0 | (r >> 12));
    out += static_cast<char>(0x80 | ((r >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (r & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (r >> 18));
    out += static_cast<char>(0x80 | ((r >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((r >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (r & 0x3F));
  }
}

std::string ReplaceInvalid(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    DecodedRune r = DecodeRune(text, i);
    if (r.rune == kRuneError && r.size == 1) {
      AppendRune(out, kRuneError);
    } else {
      out.append(text.substr(i, r.size));
    }
    i += r.size;
  }
  return out;
}

}  // namespace quarlo::base::utf8
