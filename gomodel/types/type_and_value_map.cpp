#include "gomodel/types/type_and_value_map.h"

#include <algorithm>

namespace quarlo::gomodel::types {

void TypeAndValueMap::Seal() {
  pending_.Seal();
  keys_.reserve(keys_.size() + pending_.size());
  types_.reserve(keys_.size() + pending_.size());
  modes_.reserve(keys_.size() + pending_.size());
  for (const auto& [e, tv] : pending_) {
    keys_.push_back(e);
    types_.push_back(tv.Type());
    modes_.push_back(tv.Mode());
    if (tv.Value() != nullptr) values_.Add(e, tv.Value());
  }
  values_.Seal();
  pending_ = NodeMap<Key, TypeAndValue>();
}

size_t TypeAndValueMap::indexOf(Key e) const {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), e);
  return it != keys_.end() && *it == e ? static_cast<size_t>(it - keys_.begin()) : keys_.size();
}

TypeAndValue TypeAndValueMap::valueAt(size_t i) const {
  auto value = values_.find(keys_[i]);
  return TypeAndValue(modes_[i], types_[i], value == values_.end() ? nullptr : value->second);
}

}  // namespace quarlo::gomodel::types
