/*
 * Answers name and position queries over a tree of scopes. Lookup binary-searches one scope's
 * sorted objects, and LookupParent repeats that search up the parent chain. Innermost descends
 * from a scope to the deepest child whose extent holds a position.
 */
#include "gomodel/types/scope.h"

#include <algorithm>

#include "gomodel/types/object.h"
#include "gomodel/types/universe.h"

namespace quarlo::gomodel::types {

const Object* Scope::Lookup(std::string_view name) const {
  std::span<const Object* const> objects = Objects();
  // The binary search relies on SetObjects having been given the objects sorted by name, with each
  // name once.
  auto it = std::lower_bound(objects.begin(), objects.end(), name,
                             [](const Object* obj, std::string_view n) { return obj->Name() < n; });
  return it != objects.end() && (*it)->Name() == name ? *it : nullptr;
}

std::pair<const Scope*, const Object*> Scope::LookupParent(std::string_view name,
                                                           token::Pos pos) const {
  for (const Scope* s = this; s != nullptr; s = s->parent_) {
    const Object* obj = s->Lookup(name);
    // An object declared after pos is skipped, so the search continues outward and may find an
    // outer declaration of the same name.
    if (obj != nullptr && (!token::IsValid(pos) || obj->ScopePos() <= pos)) return {s, obj};
  }
  return {nullptr, nullptr};
}

bool Scope::IsUniverse() const { return this == Universe(); }

const Scope* Scope::Innermost(token::Pos pos) const {
  // A package scope has no extent of its own: its files' scopes have.
  if (parent_ != nullptr && parent_->IsUniverse()) {
    for (const Scope* file : Children()) {
      if (const Scope* inner = file->Innermost(pos)) return inner;
    }
  }
  if (!Contains(pos)) return nullptr;
  const Scope* s = this;
  for (bool deeper = true; deeper;) {
    deeper = false;
    for (const Scope* child : s->Children()) {
      if (child->Contains(pos)) {
        s = child;
        deeper = true;
        break;
      }
    }
  }
  return s;
}

}  // namespace quarlo::gomodel::types
