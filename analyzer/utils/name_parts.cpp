/*
 * Splits identifiers into word parts by walking the UTF-8 text one decoded rune at a time.
 * SplitNameIntoParts tracks whether the previous rune was a letter or a number and closes the
 * current part when that class changes or when partEndsBeforeUpper finds a case change.
 * splitByCamelCase uses a simpler positional rule in which separators and digits become parts of
 * their own.
 */
#include "analyzer/utils/name_parts.h"

#include "base/unicode/categories.h"
#include "base/unicode/decimal_digit.h"
#include "base/utf8/utf8.h"

namespace quarlo::utils {
namespace {

namespace unicode = base::unicode;
namespace utf8 = base::utf8;

// isLatin1Lower reads byte as the Latin-1 character of the same value.
bool isLatin1Lower(char byte) { return unicode::IsLower(static_cast<unsigned char>(byte)); }

// partEndsBeforeUpper decides a case change before the upper-case letter
// that starts at name[at]; part is the current, non-empty part.
bool partEndsBeforeUpper(std::string_view name, size_t at, const std::string& part) {
  // For "fooBar" at B the part "foo" ends in the lower-case o, so it closes.
  if (isLatin1Lower(part.back())) return true;
  // An upper-case run ends before its last capital when a lower-case letter follows it: in
  // "JSONValue" at V the next byte is a, so "JSON" closes, whereas at O the next byte N keeps the
  // run together.
  return at + 1 < name.size() && isLatin1Lower(name[at + 1]);
}

}  // namespace

std::vector<std::string> SplitNameIntoParts(std::string_view name, bool ignoreNumbers,
                                            const PartHandler& partHandler) {
  std::vector<std::string> parts;
  std::string part;
  // The handler sees the finished part only after the split is decided on the raw text.
  auto closePart = [&] {
    parts.push_back(partHandler ? partHandler(part) : part);
    part.clear();
  };
  bool previousNumber = false;
  bool previousLetter = false;
  for (size_t at = 0; at < name.size();) {
    const utf8::DecodedRune c = utf8::DecodeRune(name, at);
    const bool number = unicode::IsNumber(c.rune);
    const bool letter = unicode::IsLetter(c.rune);
    if (!part.empty()) {
      // For "v2x" with numbers kept, the changes at 2 and at x give v, 2, x.
      const bool classChanged =
          letter != previousLetter || (!ignoreNumbers && number != previousNumber);
      if (classChanged || (unicode::IsUpper(c.rune) && partEndsBeforeUpper(name, at, part))) {
        closePart();
      }
    }
    previousNumber = number;
    previousLetter = letter;
    // Other runes are never appended, so they only end the current part.
    if (letter || (number && !ignoreNumbers)) part.append(name.substr(at, c.size));
    at += c.size;
  }
  if (!part.empty()) closePart();
  return parts;
}

std::vector<std::string> splitByCamelCase(std::string_view s) {
  std::vector<std::string> parts;
  std::string part;
  for (size_t at = 0; at < s.size();) {
    const utf8::DecodedRune c = utf8::DecodeRune(s, at);
    const std::string_view text = s.substr(at, c.size);
    // The first rune always opens the part, so "Foo" yields one part instead of an empty one
    // first.
    if (at == 0) {
      part.append(text);
    } else if (unicode::IsUpper(c.rune)) {
      parts.push_back(std::move(part));
      part.assign(text);
    } else if (c.rune == '.' || c.rune == '_' || unicode::IsDecimalDigit(c.rune)) {
      parts.push_back(std::move(part));
      parts.emplace_back(text);
      part.clear();
    } else {
      part.append(text);
    }
    at += c.size;
  }
  if (!part.empty()) parts.push_back(std::move(part));
  return parts;
}

}  // namespace quarlo::utils
