// The referrers of a value: 32-bit indices into the instruction table of the
// function that holds them, read as instruction pointers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>

namespace quarlo::gomodel::ssa {

struct Instruction;

// ReferrerList is the list of instructions that use a value. A function
// body has about as many referrers as instructions; an index is half a
// pointer, so the list names them by their index in the body's instruction
// table (Function::Instrs) and yields the instructions themselves.
class ReferrerList {
 public:
  // const_iterator yields the instructions of the list in order.
  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = const Instruction*;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = const Instruction*;

    const_iterator() = default;
    const_iterator(const uint32_t* at, const Instruction* const* table) : at_(at), table_(table) {}

    const Instruction* operator*() const { return table_[*at_]; }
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
    const Instruction* const* table_ = nullptr;
  };
  using iterator = const_iterator;
  using value_type = const Instruction*;
  using size_type = size_t;

  // An empty list.
  ReferrerList() = default;
  // The instructions table[i] for each i of indices.
  ReferrerList(std::span<const uint32_t> indices, const Instruction* const* table)
      : indices_(indices), table_(table) {}

  const_iterator begin() const { return {indices_.data(), table_}; }
  const_iterator end() const { return {indices_.data() + indices_.size(), table_}; }
  size_t size() const { return indices_.size(); }
  bool empty() const { return indices_.empty(); }
  // operator[] is the i-th referrer; i must be below size().
  const Instruction* operator[](size_t i) const { return table_[indices_[i]]; }

 private:
  std::span<const uint32_t> indices_;
  const Instruction* const* table_ = nullptr;
};

}  // namespace quarlo::gomodel::ssa
