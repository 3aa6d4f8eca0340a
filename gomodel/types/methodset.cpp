/*
 * Computes method sets by the same breadth-first embedded search as lookup, collecting every
 * method instead of a single name. Each depth fills a table keyed by method Id. An Id decided at a
 * shallower depth keeps that result. A collision, a field of the same name, or a pointer-receiver
 * method reached without a pointer becomes an empty optional that hides the name. The surviving
 * entries, already in Id order through std::map, become MethodVal selections whose index paths the
 * set's entries hold.
 */
#include "gomodel/types/methodset.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "gomodel/types/composite.h"
#include "gomodel/types/embedding.h"
#include "gomodel/types/interface.h"
#include "gomodel/types/named.h"
#include "gomodel/types/object.h"
#include "gomodel/types/predicates.h"

namespace quarlo::gomodel::types {
namespace {

// candidate is a method found for an Id; an empty optional marks a
// collision, which hides the name from the set.
struct candidate {
  const Func* method;
  std::vector<int> index;
  bool indirect;
};
using methodTable = std::map<std::string, std::optional<candidate>>;

void addOne(methodTable& table, const Func* f, std::vector<int> index, bool indirect,
            bool multiples) {
  std::string key = f->Id();
  // A method is kept only when it is the first of its Id, does not come from a repeated type, and
  // is callable: reached through a pointer or with a value receiver. Anything else marks the Id as
  // hidden; for example, two methods M at one depth cancel each other.
  if (!multiples && !table.contains(key) && (indirect || !f->HasPtrRecv())) {
    table.emplace(key, candidate{f, std::move(index), indirect});
    return;
  }
  table[key] = std::nullopt;
}

}  // namespace

MethodSet newMethodSet(const Type* T, bool pointerTo);

const Selection* MethodSet::Lookup(const Package* pkg, std::string_view name) const {
  for (const entry& e : list_) {
    // Linear scan matching by SameId, so an unexported name must come from pkg.
    if (SameId(e.selection.Obj(), pkg, name)) return &e.selection;
  }
  return nullptr;
}

MethodSet newMethodSet(const Type* T, bool pointerTo) {
  MethodSet result;
  if (T == nullptr) return result;
  const Type* typ = T;
  bool isPtr = pointerTo;
  if (!pointerTo) {
    // A defined pointer type has no methods.
    if (const Named* n = As<Named>(Unalias(T)); n != nullptr && Is<Pointer>(n->Underlying())) {
      return result;
    }
    // For a plain pointer, its element is searched with every path marked indirect.
    if (const Pointer* p = As<Pointer>(Unalias(T))) {
      typ = p->Elem();
      isPtr = true;
    }
  }
  // Neither has a pointer to an interface.
  if (isPtr && IsInterface(typ)) return result;

  methodTable base;
  std::vector<EmbeddedType> current{{typ, {}, isPtr, false}};
  SeenNamed seen;
  while (!current.empty()) {
    std::vector<EmbeddedType> next;
    std::unordered_set<std::string> fields;
    methodTable found;
    for (const EmbeddedType& e : current) {
      // Embedded fields whose type is missing are skipped.
      if (e.type == nullptr) continue;
      if (const Named* named = As<Named>(Unalias(e.type))) {
        if (!seen.Add(named)) continue;
        for (int i = 0; i < named->NumMethods(); ++i) {
          addOne(found, named->Method(i), Concat(e.index, i), e.indirect, e.multiples);
        }
      }
      const Type* u = e.type->Underlying();
      if (const Struct* s = As<Struct>(u)) {
        for (int i = 0; i < s->NumFields(); ++i) {
          const Var* f = s->Field(i);
          // Every field name is recorded, embedded or not, so it can hide methods of that name at
          // this depth and below.
          fields.insert(f->Id());
          if (f->Embedded()) {
            auto [ft, fptr] = Deref(f->Type());
            next.push_back({ft, Concat(e.index, i), e.indirect || fptr, e.multiples});
          }
        }
      } else if (const Interface* iface = As<Interface>(u)) {
        const auto& methods = iface->TypeSet().Methods;
        for (size_t i = 0; i < methods.size(); ++i) {
          // Interface methods are always treated as indirect, so the receiver check never rejects
          // them.
          addOne(found, methods[i], Concat(e.index, static_cast<int>(i)), true, e.multiples);
        }
      }
    }
    // What a shallower depth has decided stays; a field of the same name
    // at this depth hides a method.
    for (auto& [key, m] : found) {
      if (base.contains(key)) continue;
      if (fields.contains(key)) m = std::nullopt;
      base.emplace(key, std::move(m));
    }
    for (const std::string& key : fields) {
      // Field names not yet decided are recorded as hidden, which blocks methods of that name at
      // deeper depths. For example, a field M at depth 0 makes an embedded type's method M at
      // depth 1 be skipped by the contains check above.
      if (!base.contains(key)) base.emplace(key, std::nullopt);
    }
    current = ConsolidateMultiples(std::move(next));
  }
  // base is ordered by Id, which is the order of the set.
  for (auto& [key, m] : base) {
    // Hidden names are left out of the set.
    if (!m) continue;
    result.list_.push_back(
        {std::move(m->index), Selection(SelectionKind::MethodVal, T, m->method, {}, m->indirect)});
  }
  // Each index is passed only now, when list_ no longer grows and its entries stay in place.
  for (MethodSet::entry& e : result.list_) {
    e.selection =
        Selection(SelectionKind::MethodVal, T, e.selection.Obj(), e.index, e.selection.Indirect());
  }
  return result;
}

MethodSet NewMethodSet(const Type* T) { return newMethodSet(T, false); }

// Here typ stays T with isPtr set, so the selections' receiver is T itself.
MethodSet NewPointerMethodSet(const Type* T) { return newMethodSet(T, true); }

}  // namespace quarlo::gomodel::types
