/*
 * Parses duration text into signed nanoseconds. ParseDuration strips an optional sign and then
 * calls parsePiece until the text is used up. Each call reads a whole part with leadingInt, an
 * optional fraction with leadingFraction and a unit looked up by unitNanoseconds. Magnitudes are
 * held unsigned and capped at kLimit, so the negative int64 minimum can still be reached. The sign
 * is applied only at the very end.
 */
#include "analyzer/config/duration.h"

#include <cstdint>

namespace quarlo::config {
namespace {

// 2^63 is the magnitude of the int64 minimum. Every magnitude may reach it, but a positive result
// is capped one below it in ParseDuration.
constexpr uint64_t kLimit = uint64_t{1} << 63;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// leadingInt consumes the leading digits of text; nothing on overflow.
std::optional<uint64_t> leadingInt(std::string_view& text) {
  uint64_t value = 0;
  size_t i = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    // Checked before multiplying so that value * 10 cannot wrap; the check after the addition
    // covers the last digit.
    if (value > kLimit / 10) return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(text[i] - '0');
    if (value > kLimit) return std::nullopt;
  }
  text.remove_prefix(i);
  return value;
}

struct Fraction {
  uint64_t digits = 0;
  double scale = 1;
};

// leadingFraction consumes the digits after a decimal point; digits beyond
// what 63 bits hold are dropped, as they cannot change the result.
Fraction leadingFraction(std::string_view& text) {
  Fraction fraction;
  bool overflow = false;
  size_t i = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    // Once the digits no longer fit, the rest are still consumed so the unit search starts after
    // them, but they add nothing.
    if (overflow) continue;
    if (fraction.digits > (kLimit - 1) / 10) {
      overflow = true;
      continue;
    }
    uint64_t next = fraction.digits * 10 + static_cast<uint64_t>(text[i] - '0');
    if (next > kLimit) {
      overflow = true;
      continue;
    }
    fraction.digits = next;
    // scale stays 10^(kept digits), so digits / scale is the fraction's value; ".25" gives digits
    // 25 and scale 100.
    fraction.scale *= 10;
  }
  text.remove_prefix(i);
  return fraction;
}

std::optional<uint64_t> unitNanoseconds(std::string_view unit) {
  if (unit == "ns") return 1;
  if (unit == "us" || unit == "\xc2\xb5s" || unit == "\xce\xbcs") return 1000;
  if (unit == "ms") return 1000 * 1000;
  if (unit == "s") return uint64_t{1000} * 1000 * 1000;
  if (unit == "m") return uint64_t{60} * 1000 * 1000 * 1000;
  if (unit == "h") return uint64_t{3600} * 1000 * 1000 * 1000;
  return std::nullopt;
}

// parsePiece consumes one number with its unit and returns its nanoseconds.
std::optional<uint64_t> parsePiece(std::string_view& text) {
  // A piece must start with a digit or a dot, which rejects "m1" and a leading or inner space.
  if (!(text[0] == '.' || isDigit(text[0]))) return std::nullopt;
  const size_t before = text.size();
  auto whole = leadingInt(text);
  if (!whole) return std::nullopt;
  // A whole part counts as present only if leadingInt consumed characters; ".5s" has none, and
  // "5.s" has no fraction digits.
  const bool hasWhole = text.size() != before;
  Fraction fraction;
  bool hasFraction = false;
  if (!text.empty() && text[0] == '.') {
    text.remove_prefix(1);
    const size_t afterDot = text.size();
    fraction = leadingFraction(text);
    hasFraction = text.size() != afterDot;
  }
  // Rejects a lone "." or ".s", where neither side of the dot has digits.
  if (!hasWhole && !hasFraction) return std::nullopt;
  size_t unitLength = 0;
  // The unit runs up to the next digit or dot, so "1m30s" splits into "1m" and "30s", while "1 m"
  // yields the unknown unit " m".
  while (unitLength < text.size() && text[unitLength] != '.' && !isDigit(text[unitLength])) {
    ++unitLength;
  }
  auto unit = unitNanoseconds(text.substr(0, unitLength));
  if (!unit) return std::nullopt;
  text.remove_prefix(unitLength);
  // "2562048h" stops here, because 2562048 × 3.6e12 exceeds 2^63.
  if (*whole > kLimit / *unit) return std::nullopt;
  uint64_t value = *whole * *unit;
  if (fraction.digits > 0) {
    // For "1.5h", digits 5 and scale 10 add 5 × (3.6e12 / 10) = 1.8e12 to 3.6e12, giving 5.4e12
    // ns. Sub-nanosecond remainders are truncated.
    value += static_cast<uint64_t>(static_cast<double>(fraction.digits) *
                                   (static_cast<double>(*unit) / fraction.scale));
    if (value > kLimit) return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<std::chrono::nanoseconds> ParseDuration(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  // Only the exact text "0" may omit the unit. "0s" takes the normal path, and "00" fails for lack
  // of a unit.
  if (text == "0") return std::chrono::nanoseconds(0);
  // Covers "", "+" and "-", which are empty once the sign is removed.
  if (text.empty()) return std::nullopt;
  uint64_t total = 0;
  while (!text.empty()) {
    auto piece = parsePiece(text);
    // Checked before adding: two pieces near the limit would wrap around.
    if (!piece || *piece > kLimit - total) return std::nullopt;
    total += *piece;
  }
  // Unsigned negation wraps to the two's-complement value, so a total of 2^63 becomes the int64
  // minimum.
  if (negative) return std::chrono::nanoseconds(static_cast<int64_t>(0 - total));
  // "9223372036854775808ns" is accepted when negative but fails here when positive.
  if (total > kLimit - 1) return std::nullopt;
  return std::chrono::nanoseconds(static_cast<int64_t>(total));
}

}  // namespace quarlo::config
