// Scopes: the names declared in a block, a file, a package or the universe
// (types.Scope).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "gomodel/token/position.h"

namespace quarlo::gomodel::types {

class Object;

// Scope maps names to the objects declared in one block, function, file,
// package or the universe, and links to its parent and child scopes.
class Scope {
 public:
  Scope() = default;
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

  // Parent is the enclosing scope; nullptr for the universe.
  const Scope* Parent() const { return parent_; }
  int NumChildren() const { return static_cast<int>(numChildren_); }
  const Scope* Child(int i) const { return children_[i]; }
  std::span<const Scope* const> Children() const { return {children_, numChildren_}; }

  // Len is the number of names in the scope.
  int Len() const { return static_cast<int>(numObjects_); }
  // Objects are the scope's objects sorted by name (Scope.Names order).
  std::span<const Object* const> Objects() const { return {objects_, numObjects_}; }

  // Lookup returns the object of name in this scope alone, or nullptr.
  const Object* Lookup(std::string_view name) const;

  // LookupParent looks name up in this scope and then in its parents, and
  // returns the first scope that has it with the object. With a valid pos
  // only objects declared at or before pos count (their ScopePos is not
  // after it). Both are nullptr when no scope has the name.
  std::pair<const Scope*, const Object*> LookupParent(std::string_view name, token::Pos pos) const;

  // Pos and End are the scope's extent [Pos, End) in the source; undefined
  // for the universe and for package scopes.
  token::Pos Pos() const { return pos_; }
  token::Pos End() const { return end_; }
  // Contains reports whether pos is within the extent.
  bool Contains(token::Pos pos) const { return pos_ <= pos && pos < end_; }
  // Innermost returns the innermost scope under this one that contains pos,
  // looking into the file scopes of a package scope; nullptr when none does
  // (and always for the universe).
  const Scope* Innermost(token::Pos pos) const;

  // IsUniverse reports whether this is the universe scope.
  bool IsUniverse() const;

  void SetParent(const Scope* parent) { parent_ = parent; }
  void SetExtent(token::Pos pos, token::Pos end) {
    pos_ = pos;
    end_ = end;
  }
  // SetChildren takes fewer than 2^32 children.
  void SetChildren(std::span<const Scope* const> children) {
    children_ = children.data();
    numChildren_ = static_cast<uint32_t>(children.size());
  }
  // SetObjects takes the objects sorted by name, each name once, fewer than
  // 2^32.
  void SetObjects(std::span<const Object* const> objects) {
    objects_ = objects.data();
    numObjects_ = static_cast<uint32_t>(objects.size());
  }

 private:
  // The lists are kept as pointers and 32-bit counts, so that a scope takes
  // 40 bytes rather than 48: golang.org/x/tools has 64 thousand.
  const Scope* parent_ = nullptr;
  const Scope* const* children_ = nullptr;
  const Object* const* objects_ = nullptr;
  uint32_t numChildren_ = 0;
  uint32_t numObjects_ = 0;
  token::Pos pos_ = token::NoPos;
  token::Pos end_ = token::NoPos;
};

}  // namespace quarlo::gomodel::types
