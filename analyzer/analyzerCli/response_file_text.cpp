// Decoding and tokenizing the text of one response file.
#include <cstdint>
#include <string>

#include "analyzer/analyzerCli/response_files.h"
#include "base/utf8/utf8.h"

namespace quarlo::analyzerCli {
namespace {

using analyzerErrors::Error;
using analyzerErrors::NewError;

// The byte-order marks that decodeResponseFile looks for and strips.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

// Copies valid UTF-8 unchanged and replaces each undecodable byte with the replacement rune.
// kRuneError with size 1 marks a bad byte, which tells it apart from a properly encoded U+FFFD.
std::string sanitizeUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t at = 0; at < bytes.size();) {
    base::utf8::DecodedRune r = base::utf8::DecodeRune(bytes, at);
    if (r.rune == base::utf8::kRuneError && r.size == 1) {
      base::utf8::AppendRune(out, base::utf8::kRuneError);
    } else {
      out.append(bytes.substr(at, r.size));
    }
    at += r.size;
  }
  return out;
}

// Decodes the bytes as UTF-16 code units and writes UTF-8 into text; bigEndian chooses which byte
// of each pair is the high one.
Error decodeUtf16(std::string_view bytes, bool bigEndian, std::string& text) {
  if (bytes.size() % 2 != 0) return NewError("invalid UTF-16: the text has an odd number of bytes");
  auto unit = [&](size_t i) -> char32_t {
    auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
    auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
    return static_cast<char32_t>((hi << 8) | lo);
  };
  // Offsets in messages count from the start of the file, byte-order mark included.
  auto unpaired = [](size_t i) {
    // i counts from after the two-byte mark, so adding 2 gives the offset in the file; a bad unit
    // at i 4 is reported at byte 6.
    return NewError("invalid UTF-16: unpaired surrogate at byte " + std::to_string(i + 2));
  };
  text.clear();
  for (size_t i = 0; i < bytes.size(); i += 2) {
    char32_t first = unit(i);
    // A low surrogate that no high surrogate came before.
    if (first >= 0xDC00 && first <= 0xDFFF) return unpaired(i);
    if (first < 0xD800 || first > 0xDBFF) {
      base::utf8::AppendRune(text, first);
      continue;
    }
    // A high surrogate in the last unit has no partner.
    if (i + 2 >= bytes.size()) return unpaired(i);
    char32_t second = unit(i + 2);
    if (second < 0xDC00 || second > 0xDFFF) return unpaired(i);
    // For example, D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    base::utf8::AppendRune(text, 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00));
    // Skips the low surrogate just used; the loop step adds the other 2 bytes.
    i += 2;
  }
  return nullptr;
}

bool isTokenSpace(char c) {
  return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == ' ';
}

enum class quoteState { notQuoted, inSingleQuote, inDoubleQuote };

}  // namespace

// Chooses the decoding by byte-order mark and strips the mark; text without a mark is read as
// UTF-8.
Error decodeResponseFile(std::string_view bytes, std::string& text) {
  Error err;
  if (bytes.starts_with(kUtf8Bom)) {
    text = sanitizeUtf8(bytes.substr(kUtf8Bom.size()));
  } else if (bytes.starts_with(kUtf16LeBom)) {
    err = decodeUtf16(bytes.substr(kUtf16LeBom.size()), false, text);
  } else if (bytes.starts_with(kUtf16BeBom)) {
    err = decodeUtf16(bytes.substr(kUtf16BeBom.size()), true, text);
  } else {
    text = sanitizeUtf8(bytes);
  }
  if (err != nullptr) return err;
  // An argument cannot carry a NUL to the operating system; a UTF-16 file
  // saved without a byte-order mark is the usual source of one.
  if (size_t nul = text.find('\0'); nul != std::string::npos) {
    return NewError("the text holds a NUL character at offset " + std::to_string(nul) +
                    " (a UTF-16 file needs a byte-order mark)");
  }
  return nullptr;
}

// Splits text on ASCII whitespace and appends the tokens. Quotes group characters, spaces
// included, and are themselves dropped. There are no escapes, and one kind of quote is literal
// inside the other. For example, a'b c'"" gives the single token "ab c".
Error tokenize(std::string_view text, std::vector<std::string>& tokens) {
  quoteState state = quoteState::notQuoted;
  std::string current;
  // Kept apart from current.empty() so that '' still produces an empty token.
  bool started = false;
  for (char c : text) {
    switch (state) {
      case quoteState::notQuoted:
        if (isTokenSpace(c)) {
          if (started) tokens.push_back(std::move(current));
          current.clear();
          started = false;
        } else {
          started = true;
          if (c == '\'') {
            state = quoteState::inSingleQuote;
          } else if (c == '"') {
            state = quoteState::inDoubleQuote;
          } else {
            current += c;
          }
        }
        break;
      case quoteState::inSingleQuote:
      case quoteState::inDoubleQuote: {
        char closing = state == quoteState::inSingleQuote ? '\'' : '"';
        if (c == closing) {
          state = quoteState::notQuoted;
        } else {
          current += c;
        }
        break;
      }
    }
  }
  // An unclosed quote fails the whole file; tokens may already hold the tokens before it.
  if (state != quoteState::notQuoted) return NewError("unterminated quote in response file");
  if (started) tokens.push_back(std::move(current));
  return nullptr;
}

}  // namespace quarlo::analyzerCli
