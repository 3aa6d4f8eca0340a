// The snapshot's string table, filled as strings are first met.
#pragma once

#include <string_view>
#include <vector>

#include "gomodel/arena/arena.h"
#include "gomodel/snapshot/input.h"

namespace quarlo::gomodel::snapshot {

// StringTable resolves string references; new strings are copied into the
// arena, and the views it returns live as long as the arena.
class StringTable {
 public:
  explicit StringTable(arena::Arena& arena) : arena_(arena) {}
  std::string_view Read(Input& in);
  // Clear forgets the table (the strings stay in the arena).
  void Clear() { std::vector<std::string_view>().swap(strings_); }

 private:
  arena::Arena& arena_;
  std::vector<std::string_view> strings_;
};

}  // namespace quarlo::gomodel::snapshot
