#include "gomodel/snapshot/strings.h"

#include <string>

namespace quarlo::gomodel::snapshot {

std::string_view StringTable::Read(Input& in) {
  uint64_t at = in.Offset();
  uint64_t ref = in.Uvarint();
  if (in.Failed()) return {};
  if (ref == 0) {
    uint64_t length = in.Uvarint();
    std::string_view s = in.Bytes(length, arena_);
    if (in.Failed()) return {};
    // The table grows by a quarter rather than doubling: it is kept to the
    // end of the read, when the model is largest.
    if (strings_.size() == strings_.capacity()) {
      strings_.reserve(strings_.capacity() + strings_.capacity() / 4 + 16);
    }
    strings_.push_back(s);
    return s;
  }
  if (ref > strings_.size()) {
    in.FailAt(at, "string reference " + std::to_string(ref - 1) + " out of range (" +
                      std::to_string(strings_.size()) + " strings so far)");
    return {};
  }
  return strings_[ref - 1];
}

}  // namespace quarlo::gomodel::snapshot
