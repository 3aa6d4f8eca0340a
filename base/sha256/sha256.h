// SHA-256 (FIPS 180-4): the digest that names the result cache's entries.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quarlo::base::sha256 {

// Digest is a SHA-256 digest.
using Digest = std::array<uint8_t, 32>;

// Hasher computes the digest of the bytes written to it.
class Hasher {
 public:
  Hasher();

  // Write adds bytes to the message.
  void Write(std::string_view bytes);
  // Sum returns the digest of everything written; the hasher must not be
  // written to afterwards.
  Digest Sum();

 private:
  void block(const uint8_t* p);

  std::array<uint32_t, 8> state_;
  std::array<uint8_t, 64> buffer_{};
  size_t buffered_ = 0;
  uint64_t length_ = 0;  // bytes written
};

// Sum returns the digest of bytes.
Digest Sum(std::string_view bytes);

// Hex returns the digest in lower-case hexadecimal, 64 characters.
std::string Hex(const Digest& digest);

}  // namespace quarlo::base::sha256
