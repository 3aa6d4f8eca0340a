#include "analyzer/utils/lower_case.h"

#include <locale.h>
#include <wctype.h>

#include "analyzer/utils/utf8.h"

namespace quarlo::utils {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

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
    const Utf8Rune rune = DecodeUtf8(text, i);
    if (rune.size == 0) {
      AppendUtf8(out, kReplacement);
      ++i;
      continue;
    }
    AppendUtf8(out, lowerCodePoint(rune.codePoint));
    i += rune.size;
  }
  return out;
}

}  // namespace quarlo::utils
