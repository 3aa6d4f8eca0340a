// The digest that the result cache's keys are made of.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "analyzer/cache/entry.h"
#include "base/sha256/sha256.h"

namespace quarlo::cache {

// KeyHasher writes tagged, length-prefixed fields, so that no two different
// sequences of fields give the same bytes.
class KeyHasher {
 public:
  // Field adds one field, its tag and then its value.
  void Field(std::string_view tag, std::string_view value) {
    raw(tag);
    raw(value);
  }
  // Sum is the digest of the fields so far.
  Key Sum() { return h_.Sum(); }

 private:
  void raw(std::string_view bytes) {
    std::array<char, 8> length;
    for (int i = 0; i < 8; ++i) length[i] = static_cast<char>(uint64_t{bytes.size()} >> (8 * i));
    h_.Write({length.data(), length.size()});
    h_.Write(bytes);
  }

  base::sha256::Hasher h_;
};

// KeyText is key as the bytes of a field.
inline std::string_view KeyText(const Key& key) {
  return {reinterpret_cast<const char*>(key.data()), key.size()};
}

}  // namespace quarlo::cache
