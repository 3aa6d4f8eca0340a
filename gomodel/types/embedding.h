// The breadth-first search through embedded fields that field and method
// lookup and method sets share.
#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

#include "gomodel/types/named.h"
#include "gomodel/types/type.h"

namespace quarlo::gomodel::types {

// EmbeddedType is a type met at one depth of the search, with the path of
// field indices to it, whether a pointer was followed on the way, and
// whether it occurs more than once at that depth.
struct EmbeddedType {
  const Type* type;
  std::vector<int> index;
  bool indirect;
  bool multiples;
};

// Deref is the element type of a pointer (looking through aliases) and
// true, or t itself and false.
std::pair<const Type*, bool> Deref(const Type* t);

// Concat is path followed by i.
std::vector<int> Concat(const std::vector<int>& path, int i);

// ConsolidateMultiples merges the entries of identical types into the first
// of them, which is then marked as occurring several times.
std::vector<EmbeddedType> ConsolidateMultiples(std::vector<EmbeddedType> list);

// SeenNamed remembers the named types searched already; instances count as
// seen when an identical instance was.
class SeenNamed {
 public:
  // Add records n and reports whether it was new.
  bool Add(const Named* n);

 private:
  std::unordered_map<const Named*, std::vector<const Named*>> byOrigin_;
};

}  // namespace quarlo::gomodel::types
