#include "base/sha256/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace quarlo::base::sha256 {
namespace {

struct vector {
  std::string message;
  const char* digest;
};

// The messages around 55, 56 and 64 bytes put the padding into one or two
// final blocks.
std::vector<vector> vectors() {
  return {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
}

TEST(Sha256, KnownDigests) {
  for (const vector& v : vectors()) {
    EXPECT_EQ(Hex(Sum(v.message)), v.digest) << "length " << v.message.size();
  }
}

// Writing a message in pieces of any size gives the digest of the whole.
TEST(Sha256, PiecesGiveTheDigestOfTheWhole) {
  for (const vector& v : vectors()) {
    for (size_t piece : {1, 3, 63, 64, 65, 1000}) {
      Hasher h;
      for (size_t at = 0; at < v.message.size(); at += piece) {
        h.Write(std::string_view(v.message).substr(at, piece));
      }
      EXPECT_EQ(Hex(h.Sum()), v.digest) << "length " << v.message.size() << ", pieces of " << piece;
    }
  }
}

}  // namespace
}  // namespace quarlo::base::sha256
