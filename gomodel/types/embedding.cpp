/*
 * Helpers for the breadth-first search through embedded fields: stripping a pointer, extending
 * index paths, merging identical types met at one depth, and remembering which named types were
 * already searched.
 */
#include "gomodel/types/embedding.h"

#include "gomodel/types/composite.h"
#include "gomodel/types/predicates.h"
#include "gomodel/types/universe.h"

namespace quarlo::gomodel::types {

std::pair<const Type*, bool> Deref(const Type* t) {
  if (const Pointer* p = As<Pointer>(Unalias(t))) {
    // A pointer whose element is missing still reports true, with the Invalid basic type as its
    // element.
    return {p->Elem() != nullptr ? p->Elem() : Typ(Invalid), true};
  }
  return {t, false};
}

std::vector<int> Concat(const std::vector<int>& path, int i) {
  std::vector<int> out;
  out.reserve(path.size() + 1);
  out = path;
  out.push_back(i);
  return out;
}

std::vector<EmbeddedType> ConsolidateMultiples(std::vector<EmbeddedType> list) {
  if (list.size() <= 1) return list;
  std::vector<EmbeddedType> out;
  for (EmbeddedType& e : list) {
    bool found = false;
    for (EmbeddedType& o : out) {
      // Pointer equality is tried before Identical. For example, two entries for the same T at
      // depth 1 become one entry with multiples set, which lookup then treats as ambiguous.
      if (o.type == e.type || Identical(o.type, e.type)) {
        o.multiples = true;
        found = true;
        break;
      }
    }
    if (!found) out.push_back(std::move(e));
  }
  return out;
}

bool SeenNamed::Add(const Named* n) {
  // Grouping by origin means Identical is only tried against instances of the same generic type,
  // so List[int] reached through two distinct nodes is still seen once.
  std::vector<const Named*>& same = byOrigin_[n->Origin()];
  for (const Named* t : same) {
    if (t == n || Identical(t, n)) return false;
  }
  same.push_back(n);
  return true;
}

}  // namespace quarlo::gomodel::types
