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

  // const_iterator holds the entry it points at, built from the columns: a
  // reference to *it or it->second lives as long as the iterator.
  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = NodeMap::value_type;
    using difference_type = std::ptrdiff_t;
    using pointer = const value_type*;
    using reference = const value_type&;

    const_iterator(const NodeMap* map, size_t index) : map_(map), index_(index) { load(); }
    const value_type& operator*() const { return entry_; }
    const value_type* operator->() const { return &entry_; }
    const_iterator& operator++() {
      ++index_;
      load();
      return *this;
    }
    bool operator==(const const_iterator& other) const { return index_ == other.index_; }
    bool operator!=(const const_iterator& other) const { return index_ != other.index_; }

   private:
    void load() {
      if (index_ < map_->values_.size()) entry_ = {map_->keyAt(index_), map_->values_[index_]};
    }

    const NodeMap* map_;
    size_t index_;
    value_type entry_{};
  };

  // Add records value for key; Seal must follow before any lookup. Of two
  // entries for one key, the later one is kept.
  void Add(K key, V value) { pending_.emplace_back(key, std::move(value)); }

  // Seal sorts the entries added so far into the columns, dropping
  // overwritten ones; it is called once.
  void Seal() {
    // Entries sealed before come first, so that the ones added since win.
    std::vector<value_type> sealed;
    for (const value_type& entry : *this) sealed.push_back(entry);
    pending_.insert(pending_.begin(), sealed.begin(), sealed.end());
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const value_type& a, const value_type& b) { return a.first < b.first; });
    std::vector<uintptr_t> keys;
    std::vector<V> values;
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
      if (std::next(it) != pending_.end() && std::next(it)->first == it->first) continue;
      keys.push_back(reinterpret_cast<uintptr_t>(it->first));
      values.push_back(std::move(it->second));
    }
    std::vector<value_type>().swap(pending_);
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
  K keyAt(size_t i) const { return reinterpret_cast<K>(keys_.At(i)); }

  std::vector<value_type> pending_;  // until Seal
  PointerKeys keys_;
  std::vector<V> values_;
};

}  // namespace quarlo::gomodel::types
