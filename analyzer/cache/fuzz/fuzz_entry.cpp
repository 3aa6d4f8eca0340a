// A fuzz target for the result cache's entry reader. The input is read twice:
// as a whole entry file, and as the payload of an entry whose header and
// checksum are right, so that the payload's decoder sees every input rather
// than only the few that pass the checksum. Either way an entry that is
// accepted is written again and read back to the same bytes, and one that is
// refused says why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "analyzer/cache/entry.h"

namespace {

using quarlo::cache::DecodeEntry;
using quarlo::cache::EncodeEntry;
using quarlo::cache::Entry;
using quarlo::cache::Key;

void require(bool condition) {
  if (!condition) std::abort();
}

void check(std::string_view bytes, const Key& key) {
  Entry entry;
  quarlo::base::errors::Error err = DecodeEntry(bytes, key, entry);
  if (err != nullptr) {
    require(!err->Error().empty());
    return;
  }
  std::string again = EncodeEntry(key, entry);
  Entry reread;
  require(DecodeEntry(again, key, reread) == nullptr);
  require(EncodeEntry(key, reread) == again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  Key key = quarlo::base::sha256::Sum("fuzz");
  check(input, key);
  check(quarlo::cache::WrapPayload(key, input), key);
  return 0;
}
