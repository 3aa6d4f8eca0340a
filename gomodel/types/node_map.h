// The maps of types.Info: what the type checker recorded per syntax node.
#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace quarlo::gomodel::types {

// NodeMap maps syntax nodes (or other pointers) to values, as one of
// types.Info's maps does. The snapshot reader fills it once and seals it;
// after that it is read only. It is an array of entries sorted by key, half
// the memory of a hash map with one allocation per entry; a lookup is a
// binary search.
template <typename K, typename V>
class NodeMap {
 public:
  using value_type = std::pair<K, V>;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  // Add records value for key; Seal must follow before any lookup. Of two
  // entries for one key, the later one is kept.
  void Add(K key, V value) { entries_.emplace_back(key, std::move(value)); }

  // Seal sorts the entries added so far, drops overwritten ones and gives
  // back the spare capacity.
  void Seal() {
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const value_type& a, const value_type& b) { return a.first < b.first; });
    auto last = entries_.end();
    auto out = entries_.begin();
    for (auto it = entries_.begin(); it != last; ++it) {
      if (std::next(it) != last && std::next(it)->first == it->first) continue;
      if (out != it) *out = std::move(*it);
      ++out;
    }
    entries_.erase(out, last);
    entries_.shrink_to_fit();
  }

  // find is the entry for key, or end().
  const_iterator find(K key) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                               [](const value_type& e, K k) { return e.first < k; });
    return it != entries_.end() && it->first == key ? it : entries_.end();
  }
  // at is the value for key, which must have an entry.
  const V& at(K key) const {
    auto it = find(key);
    if (it == end()) throw std::out_of_range("NodeMap::at: no entry for the key");
    return it->second;
  }
  bool contains(K key) const { return find(key) != end(); }

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

 private:
  std::vector<value_type> entries_;
};

}  // namespace quarlo::gomodel::types
