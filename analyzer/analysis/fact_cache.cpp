/*
 * Backs FactCache::Get with a map from fact type and subject address to an owned slot, where a
 * null slot marks a fact still being computed. Get calls find, then begin, then finish on success
 * or abandon on a throw.
 */
#include "analyzer/analysis/fact_cache.h"

#include <functional>
#include <string>

#include "analyzer/analysis/rule.h"

namespace quarlo::analysis {

size_t FactCache::keyHash::operator()(const key& k) const {
  size_t h = k.type.hash_code();
  // Folds the subject's hash into the type's hash with shifts of h, so that the fact type and the
  // subject both change the result.
  return h ^ (std::hash<const void*>()(k.subject) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

size_t FactCache::Size() const {
  size_t n = 0;
  // Entries with a null slot are still being computed, so they are not counted.
  for (const auto& [k, fact] : facts_) n += fact != nullptr ? 1 : 0;
  return n;
}

const FactCache::slot* FactCache::find(const key& k) const {
  auto it = facts_.find(k);
  if (it == facts_.end()) return nullptr;
  if (it->second == nullptr) {
    FailRule(std::string("the fact ") + k.type.name() + " is needed to compute itself");
  }
  return it->second.get();
}

void FactCache::begin(const key& k) { facts_.emplace(k, nullptr); }

void FactCache::abandon(const key& k) { facts_.erase(k); }

void FactCache::finish(const key& k, std::unique_ptr<slot> fact) { facts_[k] = std::move(fact); }

}  // namespace quarlo::analysis
