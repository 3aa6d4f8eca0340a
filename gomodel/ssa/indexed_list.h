// Lists of a function's instructions or blocks kept as 32-bit indices into
// the function's table of them, read as pointers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>

namespace quarlo::gomodel::ssa {

// IndexedList is a list of Ts (instructions or basic blocks of one
// function) that names them by their index in the function's table of
// them and yields the Ts themselves. An index is half a pointer, and a
// large module has about a million referrers and edges.
template <typename T>
class IndexedList {
 public:
  // const_iterator yields the list's items in order.
  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = const T*;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = const T*;

    const_iterator() = default;
    const_iterator(const uint32_t* at, const T* const* table) : at_(at), table_(table) {}

    const T* operator*() const { return table_[*at_]; }
    const_iterator& operator++() {
      ++at_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++at_;
      return before;
    }
    bool operator==(const const_iterator& other) const { return at_ == other.at_; }
    bool operator!=(const const_iterator& other) const { return at_ != other.at_; }

   private:
    const uint32_t* at_ = nullptr;
    const T* const* table_ = nullptr;
  };
  using iterator = const_iterator;
  using value_type = const T*;
  using size_type = size_t;

  // An empty list.
  IndexedList() = default;
  // The items table[i] for each i of indices.
  IndexedList(std::span<const uint32_t> indices, const T* const* table)
      : indices_(indices), table_(table) {}

  const_iterator begin() const { return {indices_.data(), table_}; }
  const_iterator end() const { return {indices_.data() + indices_.size(), table_}; }
  size_t size() const { return indices_.size(); }
  bool empty() const { return indices_.empty(); }
  // operator[] is the i-th item; i must be below size().
  const T* operator[](size_t i) const { return table_[indices_[i]]; }

 private:
  std::span<const uint32_t> indices_;
  const T* const* table_ = nullptr;
};

}  // namespace quarlo::gomodel::ssa
