#include "base/unicode/lower_case.h"

#include <locale.h>
#include <wctype.h>

#include "base/utf8/utf8.h"

namespace quarlo::base::unicode {
namespace {

// unicodeLocale is a locale whose character classes cover all of Unicode,
// independent of the locale that the user's environment selects. Null when
// the system has none; lower-casing is then limited to ASCII.
locale_t unicodeLocale() {
  static const locale_t locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  return locale;
}

char32_t lowerCodePoint(char32_t cp) {
  if (cp < 0x80) return cp >= 'A' && cp <= 'Z' ? cp + ('a' - 'A') : cp;
  const locale_t locale = unicodeLocale();
  if (locale == locale_t{}) return cp;
  return static_cast<char32_t>(::towlower_l(static_cast<wint_t>(cp), locale));
}

}  // namespace

std::string LowerCase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    // An invalid byte decodes as U+FFFD of size 1, which has no lower case.
    const utf8::DecodedRune r = utf8::DecodeRune(text, i);
    utf8::AppendRune(out, lowerCodePoint(r.rune));
    i += r.size;
  }
  return out;
}

}  // namespace quarlo::base::unicode
