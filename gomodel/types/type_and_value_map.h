// The Types map of types.Info, stored column by column.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "gomodel/types/node_map.h"
#include "gomodel/types/pointer_keys.h"
#include "gomodel/types/type_and_value.h"

namespace quarlo::gomodel::ast {
struct Expr;
}  // namespace quarlo::gomodel::ast

namespace quarlo::gomodel::types {

// TypeAndValueMap maps expressions to their TypeAndValue, as Info.Types
// does. Every expression of a package has an entry, so it is the largest
// map of a loaded module: the keys (PointerKeys, 4 bytes a key), the types
// (4-byte indices into the map's table of its distinct types) and the modes
// are kept in three columns (9 bytes an entry instead of 32 for an array of
// pairs), and the constant values, which few expressions have, in a map of
// their own. Like NodeMap it is filled once, sealed, and read only
// afterwards.
class TypeAndValueMap {
 public:
  using Key = const ast::Expr*;
  using value_type = std::pair<Key, TypeAndValue>;

  using const_iterator = ColumnIterator<TypeAndValueMap>;

  // Add records tv for e; Seal must follow before any lookup. Of two
  // entries for one expression, the later one is kept.
  void Add(Key e, TypeAndValue tv) { pending_.emplace_back(e, tv); }

  // Seal sorts the entries added so far into the columns; it is called
  // once.
  void Seal();

  // find is the entry for e, or end().
  const_iterator find(Key e) const { return {this, indexOf(e)}; }
  bool contains(Key e) const { return indexOf(e) != size(); }
  // TypeOf is the type recorded for e, or nullptr when it has no entry;
  // found, when given, says whether it has one.
  const types::Type* TypeOf(Key e, bool* found = nullptr) const {
    size_t i = indexOf(e);
    if (found != nullptr) *found = i != size();
    return i == size() ? nullptr : typeTable_[types_[i]];
  }

  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }
  size_t size() const { return keys_.size(); }
  bool empty() const { return keys_.empty(); }

 private:
  friend class ColumnIterator<TypeAndValueMap>;
  value_type entryAt(size_t i) const { return {keyAt(i), valueAt(i)}; }
  size_t indexOf(Key e) const { return keys_.IndexOf(reinterpret_cast<uintptr_t>(e)); }
  Key keyAt(size_t i) const { return reinterpret_cast<Key>(keys_.At(i)); }
  TypeAndValue valueAt(size_t i) const;

  std::vector<value_type> pending_;  // until Seal
  PointerKeys keys_;
  std::vector<uint32_t> types_;                // indices into typeTable_
  std::vector<const types::Type*> typeTable_;  // each type once
  std::vector<uint8_t> modes_;
  NodeMap<Key, const constant::Value*> values_;
};

}  // namespace quarlo::gomodel::types
