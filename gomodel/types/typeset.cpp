/*
 * Computes the type sets of interfaces as the intersection of their embedded elements' term lists,
 * and derives core types from the stored sets. A builder keeps each interface of a batch in a map,
 * computes it on demand, and recurses into embedded interfaces still pending. A computing flag and
 * a depth bound stop cycles. Sets are allocated in the caller's arena and attached with
 * SetTypeSet; TypeSetOf and CoreType then only read them.
 */
#include "gomodel/types/typeset.h"

#include <unordered_map>
#include <vector>

#include "gomodel/types/composite.h"
#include "gomodel/types/predicates.h"
#include "gomodel/types/termlist.h"

namespace quarlo::gomodel::types {
namespace {

// kMaxEmbedding bounds the depth of interfaces embedding interfaces that
// are being computed, far beyond real code.
constexpr int kMaxEmbedding = 1000;

// SetOf answers with this set for an interface met again while its own set is being computed, or
// met past the depth bound.
const TypeSet kUnrestrictedSet;

// intersect narrows (terms, comparable) by another element's set. A
// comparable restriction that meets specific types keeps the strictly
// comparable ones among them and is then expressed by them.
void intersect(TermList& terms, bool& comparable, const TermList& other, bool otherComparable) {
  terms = IntersectionOf(terms, other);
  comparable = comparable || otherComparable;
  if (comparable && !terms.IsAll()) {
    TermList kept;
    for (const Term& t : terms.Terms) {
      if (StrictlyComparable(t.Type)) kept.Terms.push_back(t);
    }
    terms = kept;
    comparable = false;
  }
}

class typeSetBuilder {
 public:
  // Each interface is registered as pending; an interface listed twice collapses into one map
  // entry.
  typeSetBuilder(std::span<Interface* const> ifaces, arena::Arena& arena) : arena_(arena) {
    for (Interface* i : ifaces) pending_.emplace(i, pendingEntry{i, false, false});
  }

  // Entries already computed through SetOf are skipped. compute only changes entries and never
  // inserts into the map, so the iteration is not disturbed.
  void Run() {
    for (auto& [key, entry] : pending_) {
      if (!entry.done) compute(entry);
    }
  }

  // Interfaces outside this batch are taken to have their sets already. Meeting an entry still
  // being computed means the interface embeds itself. That case and the depth bound both get the
  // unrestricted set, which ends the recursion.
  const TypeSet& SetOf(const Interface* iface) {
    auto it = pending_.find(iface);
    if (it == pending_.end() || it->second.done) return iface->TypeSet();
    if (it->second.computing || depth_ >= kMaxEmbedding) return kUnrestrictedSet;
    compute(it->second);
    return iface->TypeSet();
  }

  // Null and invalid terms are dropped. An interface term adds all terms of its set; any other
  // term is kept with its tilde. For example, ~int | Float, with Float being ~float32 | ~float64,
  // gives the union of ~int, ~float32 and ~float64.
  TermList UnionTerms(const Union* u) {
    TermList out;
    for (const Term& t : u->Terms()) {
      if (t.Type == nullptr || !IsValid(t.Type)) continue;
      const Type* under = t.Type->Underlying();
      if (const Interface* i = As<Interface>(under)) {
        out = UnionOf(out, TermsOf(SetOf(i)));
      } else {
        out = UnionOf(out, TermList{{t}});
      }
    }
    return out;
  }

 private:
  struct pendingEntry {
    Interface* iface;
    bool computing;
    bool done;
  };

  void compute(pendingEntry& entry) {
    entry.computing = true;
    ++depth_;
    Interface* iface = entry.iface;
    // The set starts as all types and each embedded element narrows it, so an interface with no
    // embedded elements keeps an unrestricted set.
    TermList terms = AllTypes();
    bool comparable = false;
    for (int i = 0; i < iface->NumEmbeddeds(); ++i) {
      const Type* e = iface->EmbeddedType(i);
      const Type* under = e == nullptr ? nullptr : e->Underlying();
      if (under == nullptr) continue;
      if (const Interface* embedded = As<Interface>(under)) {
        const TypeSet& set = SetOf(embedded);
        intersect(terms, comparable, TermsOf(set), set.Comparable);
      } else if (const Union* u = As<Union>(under)) {
        intersect(terms, comparable, UnionTerms(u), false);
      } else if (IsValid(under)) {
        // A plain embedded type is one term without tilde, so embedding int restricts the set to
        // exactly int.
        intersect(terms, comparable, TermList{{Term{false, e}}}, false);
      }
    }
    TypeSet* set = arena_.New<TypeSet>();
    set->Methods = iface->Methods();
    set->AllTypes = terms.IsAll();
    set->Comparable = comparable;
    // Terms are copied into the arena only for a restricted, non-empty list. A restricted set with
    // no terms is the empty set, as for the Empty fixture.
    if (!set->AllTypes && !terms.Terms.empty()) {
      Term* data = arena_.NewArray<Term>(terms.Terms.size());
      std::copy(terms.Terms.begin(), terms.Terms.end(), data);
      set->Terms = {data, terms.Terms.size()};
    }
    iface->SetTypeSet(set);
    --depth_;
    // The flags are updated after SetTypeSet, so later SetOf calls read the stored set.
    entry.computing = false;
    entry.done = true;
  }

  arena::Arena& arena_;
  std::unordered_map<const Interface*, pendingEntry> pending_;
  int depth_ = 0;
};

}  // namespace

void ComputeTypeSets(std::span<Interface* const> ifaces, arena::Arena& arena) {
  typeSetBuilder(ifaces, arena).Run();
}

// A builder with nothing pending reads every embedded interface's stored set, so those sets must
// already be computed. UnionTerms allocates nothing, hence the unused arena.
TermList TermsOfUnion(const Union* u) {
  arena::Arena unused;
  return typeSetBuilder({}, unused).UnionTerms(u);
}

const TypeSet* TypeSetOf(const Type* t) {
  const Type* u = t == nullptr ? nullptr : t->Underlying();
  const Interface* i = As<Interface>(u);
  return i == nullptr ? nullptr : &i->TypeSet();
}

// For chan int | <-chan int, the first term's underlying chan int matches no later term, so same
// is 1. The remaining <-chan int has the same element, and the bidirectional candidate is
// replaced, giving <-chan int. For chan<- int | <-chan int the directions conflict, so the result
// is nullptr. Tildes make no difference, since only underlying types are compared.
const Type* CoreType(const Type* t) {
  if (t == nullptr) return nullptr;
  const Type* u = t->Underlying();
  const Interface* iface = As<Interface>(u);
  if (iface == nullptr) return u;
  const TypeSet& set = iface->TypeSet();
  // An unrestricted interface or an empty set has no core type.
  if (set.AllTypes || set.Terms.empty()) return nullptr;
  const Type* core = set.Terms[0].Type->Underlying();
  size_t same = 1;
  while (same < set.Terms.size() && Identical(core, set.Terms[same].Type->Underlying())) ++same;
  if (same == set.Terms.size()) return core;
  // Channels that differ in direction only have the restricted direction
  // as their core type, if there is only one.
  const Chan* ch = As<Chan>(core);
  if (ch == nullptr) return nullptr;
  for (size_t i = same; i < set.Terms.size(); ++i) {
    const Chan* other = As<Chan>(set.Terms[i].Type->Underlying());
    if (other == nullptr || !Identical(ch->Elem(), other->Elem())) return nullptr;
    // A bidirectional candidate gives way to the first directed channel. A later directed channel
    // must then have the same direction, while further bidirectional ones are accepted.
    if (ch->Dir() == SendRecv) {
      ch = other;
    } else if (other->Dir() != SendRecv && other->Dir() != ch->Dir()) {
      return nullptr;
    }
  }
  return ch;
}

}  // namespace quarlo::gomodel::types
