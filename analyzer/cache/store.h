// The result cache on disk: one file per entry, written atomically, read
// only after its checks, and kept within a size bound by evicting the least
// recently used entries.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analyzer/cache/entry.h"
#include "base/errors/error.h"

namespace quarlo::cache {

// kDefaultMaxBytes bounds the cache's size on disk. An entry of a module of
// a million lines with a thousand warnings takes well under a megabyte.
inline constexpr uint64_t kDefaultMaxBytes = uint64_t{256} << 20;

// kMaxEntryBytes is the largest entry file that is read.
inline constexpr uint64_t kMaxEntryBytes = uint64_t{512} << 20;

// Lookup is the outcome of Store::Get.
struct Lookup {
  std::optional<Entry> entry;  // set on a hit
  // unusable says why an entry file that exists could not be used (corrupt,
  // truncated, of another format or unreadable); the file has been removed
  // so that the run writes it again.
  std::string unusable;
};

// Store is the cache in one directory.
class Store {
 public:
  // Store uses dir, which need not exist yet.
  explicit Store(std::string dir, uint64_t maxBytes = kDefaultMaxBytes);

  // Get reads the entry of key, and marks it as used now.
  Lookup Get(const Key& key) const;
  // Put writes entry under key: to a temporary file in the same directory,
  // renamed over the old entry, so that a reader sees the old entry, the new
  // one or none, never a part of one. It then evicts what exceeds the bound.
  base::errors::Error Put(const Key& key, const Entry& entry) const;
  // PutMany is Put for each pair, evicting once at the end; it stops at the
  // first error.
  base::errors::Error PutMany(const std::vector<std::pair<Key, Entry>>& entries) const;
  // Evict removes the least recently used entries until the entries take at
  // most maxBytes (some room is left, so that not every Put evicts), and
  // temporary files that an ended run left behind.
  void Evict() const;

  // EntryPath is the file of key's entry.
  std::string EntryPath(const Key& key) const;

 private:
  base::errors::Error write(const Key& key, const Entry& entry) const;

  std::string dir_;
  uint64_t maxBytes_;
};

}  // namespace quarlo::cache
