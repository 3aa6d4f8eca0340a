// Compares the classes and mappings with Go's own for every code point,
// through the digests that gen/ computed from Go's unicode package.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "base/unicode/case_folding.h"
#include "base/unicode/case_mapping.h"
#include "base/unicode/categories.h"
#include "base/unicode/decimal_digit.h"
#include "base/unicode/digests_gen.h"

namespace quarlo::base::unicode {
namespace {

// The loops run up to kLastRune inclusive. char32_t holds 0x110000, so ++r past the last code
// point cannot wrap to zero and loop forever.
constexpr char32_t kLastRune = 0x10FFFF;

// fnv1a is the state of 64-bit FNV-1a, the digest that gen/ writes.
class fnv1a {
 public:
  // One FNV-1a step: XOR the byte into the state, then multiply by the 64-bit FNV prime, wrapping
  // modulo 2^64 as unsigned arithmetic does.
  void Add(uint8_t byte) {
    state_ ^= byte;
    state_ *= 0x100000001B3;
  }
  uint64_t Sum() const { return state_; }

 private:
  uint64_t state_ = 0xCBF29CE484222325;
};

// Feeds one byte per code point, 1 or 0, from U+0000 to U+10FFFF in order. A mismatch shows which
// predicate differs but not at which code point.
uint64_t classDigest(const std::function<bool(char32_t)>& test) {
  fnv1a h;
  for (char32_t r = 0; r <= kLastRune; ++r) h.Add(test(r) ? 1 : 0);
  return h.Sum();
}

uint64_t mappingDigest(const std::function<char32_t(char32_t)>& mapping) {
  fnv1a h;
  for (char32_t r = 0; r <= kLastRune; ++r) {
    const uint32_t m = mapping(r);
    // Each mapped value goes in as four bytes, least significant first, so a result of 0x61 adds
    // 61 00 00 00. This byte order must match the order the expected digests were computed in.
    for (int shift = 0; shift < 32; shift += 8) h.Add(static_cast<uint8_t>(m >> shift));
  }
  return h.Sum();
}

TEST(GoAgreement, ClassesOfEveryCodePoint) {
  struct Case {
    const char* name;
    bool (*test)(char32_t);
    uint64_t want;
  };
  const Case cases[] = {
      {"IsLetter", IsLetter, digests::kIsLetter},
      {"IsNumber", IsNumber, digests::kIsNumber},
      {"IsUpper", IsUpper, digests::kIsUpper},
      {"IsLower", IsLower, digests::kIsLower},
      {"IsDecimalDigit", IsDecimalDigit, digests::kIsDigit},
      {"IsSpace", IsSpace, digests::kIsSpace},
  };
  // IsDecimalDigit is compared with kIsDigit, the digest of Go's unicode.IsDigit.
  for (const Case& c : cases) EXPECT_EQ(classDigest(c.test), c.want) << c.name;
}

TEST(GoAgreement, MappingsOfEveryCodePoint) {
  struct Case {
    const char* name;
    char32_t (*mapping)(char32_t);
    uint64_t want;
  };
  const Case cases[] = {
      {"ToUpper", ToUpper, digests::kToUpper},
      {"ToLower", ToLower, digests::kToLower},
      {"SimpleFold", SimpleFold, digests::kSimpleFold},
  };
  for (const Case& c : cases) EXPECT_EQ(mappingDigest(c.mapping), c.want) << c.name;
}

}  // namespace
}  // namespace quarlo::base::unicode
