/*
 * Packs the pending entries of a type-and-value map into columns when it is sealed, and rebuilds
 * one entry from those columns on lookup.
 */
#include "gomodel/types/type_and_value_map.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

namespace quarlo::gomodel::types {

void TypeAndValueMap::Seal() {
  // Taken before values_ is emptied, which the sealed entries read.
  std::vector<value_type> latest = LatestByKey(*this, std::move(pending_));
  std::vector<uintptr_t> keys;
  std::vector<uint32_t> typeIndices;
  std::vector<uint8_t> modes;
  std::vector<const types::Type*> typeTable;
  std::unordered_map<const types::Type*, uint32_t> typeIndex;
  values_ = NodeMap<Key, const constant::Value*>();
  for (const auto& [e, tv] : latest) {
    // Each distinct type pointer, nullptr included, gets the next table slot the first time it is
    // seen. Types type(2), type(2), nullptr, type(0) give the table [type(2), nullptr, type(0)]
    // and the indices 0, 0, 1, 2.
    auto [slot, added] = typeIndex.try_emplace(tv.Type(), static_cast<uint32_t>(typeTable.size()));
    if (added) typeTable.push_back(tv.Type());
    keys.push_back(reinterpret_cast<uintptr_t>(e));
    typeIndices.push_back(slot->second);
    modes.push_back(tv.Mode());
    if (tv.Value() != nullptr) values_.Add(e, tv.Value());
  }
  pending_ = {};
  keys_.Assign(keys);
  typeIndices.shrink_to_fit();
  modes.shrink_to_fit();
  typeTable.shrink_to_fit();
  types_ = std::move(typeIndices);
  modes_ = std::move(modes);
  typeTable_ = std::move(typeTable);
  values_.Seal();
}

TypeAndValue TypeAndValueMap::valueAt(size_t i) const {
  // Constants are kept apart, so an expression without one gets nullptr.
  auto value = values_.find(keyAt(i));
  return TypeAndValue(modes_[i], typeTable_[types_[i]],
                      value == values_.end() ? nullptr : value->second);
}

}  // namespace quarlo::gomodel::types
