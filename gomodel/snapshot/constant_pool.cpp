/*
 * Interns constant values in the arena. Each getter returns the pooled value for its key and makes
 * it only on the first request, so equal constants share one pointer.
 */
#include "gomodel/snapshot/constant_pool.h"

namespace quarlo::gomodel::snapshot {

namespace c = types::constant;

const c::Value* ConstantPool::Unknown() {
  if (unknown_ == nullptr) unknown_ = c::Value::MakeUnknown(arena_);
  return unknown_;
}

const c::Value* ConstantPool::Bool(bool b) {
  const c::Value*& slot = bools_[b ? 1 : 0];
  if (slot == nullptr) slot = c::Value::MakeBool(b, arena_);
  return slot;
}

const c::Value* ConstantPool::String(std::string_view s) {
  if (auto it = strings_.find(s); it != strings_.end()) return it->second;
  const c::Value* v = c::Value::MakeString(arena_.CopyString(s), arena_);
  // The key is the arena copy's view, not s, so it stays valid after the caller's buffer is gone.
  strings_.emplace(v->StringVal(), v);
  return v;
}

const c::Value* ConstantPool::Int(c::Integer i) {
  // An integer with a magnitude bypasses the pool and gets a fresh value on each call.
  if (!i.Magnitude.empty()) return c::Value::MakeInt(i, arena_);
  auto [it, fresh] = ints_.try_emplace(i.Small, nullptr);
  if (fresh) it->second = c::Value::MakeInt(i, arena_);
  return it->second;
}

}  // namespace quarlo::gomodel::snapshot
