// The maps of types.Info: what the type checker recorded per syntax node.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "gomodel/types/pointer_keys.h"

namespace quarlo::gomodel::types {

// ColumnIterator walks a map kept in columns by index. It holds the entry it
// points at, built from the columns: a reference to *it or it->second lives
// as long as the iterator. Map gives value_type, size() and entryAt(i).
template <typename Map>
class ColumnIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = typename Map::value_type;
  using difference_type = std::ptrdiff_t;
  using pointer = const value_type*;
  using reference = const value_type&;

  ColumnIterator(const Map* map, size_t index) : map_(map), index_(index) { load(); }
  const value_type& operator*() const { return entry_; }
  const value_type* operator->() const { return &entry_; }
  ColumnIterator& operator++() {
    ++index_;
    load();
    return *this;
  }
  bool operator==(const ColumnIterator& other) const { return index_ == other.index_; }
  bool operator!=(const ColumnIterator& other) const { return index_ != other.index_; }

 private:
  void load() {
    if (index_ < map_->size()) entry_ = map_->entryAt(index_);
  }

  const Map* map_;
  size_t index_;
  value_type entry_{};
};

// LatestByKey is what sealing map again with added entries keeps: the
// entries of map (sealed before) and then added, sorted by key, of each key
// only the last, so that an entry added since wins over a sealed one and
// the later of two added ones wins.
template <typename Map>
std::vector<typename Map::value_type> LatestByKey(const Map& map,
                                                  std::vector<typename Map::value_type> added) {
  using value_type = typename Map::value_type;
  std::vector<value_type> all;
  all.reserve(map.size() + added.size());
  for (const value_type& entry : map) all.push_back(entry);
  std::move(added.begin(), added.end(), std::back_inserter(all));
  std::stable_sort(all.begin(), all.end(),
                   [](const value_type& a, const value_type& b) { return a.first < b.first; });
  std::vector<value_type> latest;
  for (auto it = all.begin(); it != all.end(); ++it) {
    if (std::next(it) != all.end() && std::next(it)->first == it->first) continue;
    latest.push_back(std::move(*it));
  }
  return latest;
}

// NodeMap maps syntax nodes (or other pointers) to values, as one of
// types.Info's maps does. The snapshot reader fills it once and seals it;
// after that it is read only. It is a column of sorted keys (PointerKeys,
// 4 bytes a key) and one of values, a quarter of the memory of a hash map
// with one allocation per entry; a lookup is a binary search.
template <typename K, typename V>
class NodeMap {
  static_assert(std::is_pointer_v<K>, "the keys of a NodeMap are pointers");

 public:
  using value_type = std::pair<K, V>;

  using const_iterator = ColumnIterator<NodeMap>;

  // Add records value for key; Seal must follow before any lookup. Of two
  // entries for one key, the later one is kept.
  void Add(K key, V value) { pending_.emplace_back(key, std::move(value)); }

  // Seal sorts the entries added so far into the columns, dropping
  // overwritten ones; it is called once.
  void Seal() {
    std::vector<uintptr_t> keys;
    std::vector<V> values;
    for (value_type& entry : LatestByKey(*this, std::move(pending_))) {
      keys.push_back(reinterpret_cast<uintptr_t>(entry.first));
      values.push_back(std::move(entry.second));
    }
    pending_ = {};
    keys_.Assign(keys);
    values.shrink_to_fit();
    values_ = std::move(values);
  }

  // find is the entry for key, or end().
  const_iterator find(K key) const {
    return {this, keys_.IndexOf(reinterpret_cast<uintptr_t>(key))};
  }
  // at is the value for key, which must have an entry.
  const V& at(K key) const {
    size_t i = keys_.IndexOf(reinterpret_cast<uintptr_t>(key));
    if (i == values_.size()) throw std::out_of_range("NodeMap::at: no entry for the key");
    return values_[i];
  }
  bool contains(K key) const { return keys_.IndexOf(reinterpret_cast<uintptr_t>(key)) != size(); }

  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, values_.size()}; }
  size_t size() const { return values_.size(); }
  bool empty() const { return values_.empty(); }

 private:
  friend class ColumnIterator<NodeMap>;
  K keyAt(size_t i) const { return reinterpret_cast<K>(keys_.At(i)); }
  value_type entryAt(size_t i) const { return {keyAt(i), values_[i]}; }

  std::vector<value_type> pending_;  // until Seal
  PointerKeys keys_;
  std::vector<V> values_;
};

}  // namespace quarlo::gomodel::types
