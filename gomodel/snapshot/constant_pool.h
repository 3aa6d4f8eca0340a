// Sharing the constant values of one snapshot.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "gomodel/arena/arena.h"
#include "gomodel/types/constant/value.h"

namespace quarlo::gomodel::snapshot {

// ConstantPool hands out one value for each unknown, boolean, string and
// small integer constant of a snapshot. go/ssa makes a constant operand per
// use and the type information records a value per constant expression, so
// that most are the same few values (0, 1, nil, "", true) again and again;
// values are immutable and compared by content, so sharing them changes
// nothing but the memory they take.
class ConstantPool {
 public:
  explicit ConstantPool(arena::Arena& arena) : arena_(arena) {}

  const types::constant::Value* Unknown();
  const types::constant::Value* Bool(bool b);
  // String copies s into the arena the first time it is met.
  const types::constant::Value* String(std::string_view s);
  // Int shares the values that fit in 64 bits.
  const types::constant::Value* Int(types::constant::Integer i);

 private:
  arena::Arena& arena_;
  const types::constant::Value* unknown_ = nullptr;
  const types::constant::Value* bools_[2] = {nullptr, nullptr};
  std::unordered_map<std::string_view, const types::constant::Value*> strings_;
  std::unordered_map<int64_t, const types::constant::Value*> ints_;
};

}  // namespace quarlo::gomodel::snapshot
