// FactCache: what the rules of one walk learn about the file once and share.
//
// Many rules ask the same questions of the same nodes (the counters of a
// loop, which SSA values are ever read). A fact is a type T that answers such
// a question for the whole walk, or for one entity of it (a function, a
// block), and says how it is computed:
//
//   struct LoopFacts {
//     static LoopFacts Compute(RuleContext& ctx);
//   };
//   struct ExprValues {
//     static ExprValues Compute(SsaRuleContext& ctx, const ssa::Function& fn);
//   };
//
// A rule asks its context: ctx.Facts<LoopFacts>() or ctx.Facts<ExprValues>(fn).
// The first request of the walk computes the fact; every later one, from any
// rule, returns the same object. A subject is known by its address, so it
// must be an entity of the model that outlives the walk, passed always as
// the type that Compute takes. Compute may ask the context for other facts,
// which is how one fact builds on another; a fact that needs itself, directly
// or through others, fails the requesting rule. A Compute that fails leaves
// nothing behind, so the next request tries again.
//
// The cache belongs to the context, so facts live exactly as long as one walk
// of one file: every file and each of its two walks start empty, and no fact
// can carry state from one file to the next. Like the context, it is used by
// one thread only. Facts are handed out as const references: they are
// computed once and never change afterwards.
#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace quarlo::analysis {

// FactCache holds the facts computed during one walk, at most one of each
// fact type per subject (nullptr for a fact of the whole walk).
class FactCache {
 public:
  FactCache() = default;
  FactCache(const FactCache&) = delete;
  FactCache& operator=(const FactCache&) = delete;
  FactCache(FactCache&&) = default;
  FactCache& operator=(FactCache&&) = default;

  // Get returns the fact T of subject, calling compute() to make it on the
  // first request.
  template <typename T, typename Compute>
  const T& Get(const void* subject, Compute&& compute) {
    key k{std::type_index(typeid(T)), subject};
    if (const slot* found = find(k)) return static_cast<const holder<T>*>(found)->value;
    begin(k);
    std::unique_ptr<holder<T>> made;
    try {
      made = std::make_unique<holder<T>>(compute());
    } catch (...) {
      abandon(k);
      throw;
    }
    const T& value = made->value;
    finish(k, std::move(made));
    return value;
  }

  // Size is the number of facts computed so far.
  size_t Size() const;

 private:
  struct slot {
    virtual ~slot() = default;
  };
  template <typename T>
  struct holder final : slot {
    explicit holder(T v) : value(std::move(v)) {}
    const T value;
  };
  struct key {
    std::type_index type;
    const void* subject;
    bool operator==(const key&) const = default;
  };
  struct keyHash {
    size_t operator()(const key& k) const;
  };

  // find returns the computed fact of k, or nullptr when there is none yet;
  // it fails the rule when k is being computed (a fact that needs itself).
  const slot* find(const key& k) const;
  // begin marks k as being computed, abandon forgets it, finish stores it.
  void begin(const key& k);
  void abandon(const key& k);
  void finish(const key& k, std::unique_ptr<slot> fact);

  // An entry whose slot is nullptr is being computed.
  std::unordered_map<key, std::unique_ptr<slot>, keyHash> facts_;
};

}  // namespace quarlo::analysis
