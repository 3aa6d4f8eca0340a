// The run's use of the result cache: the key of the run's inputs, worked out
// before anything is loaded, the entry found under it, and the entry that a
// complete run leaves for the next one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analyzer/cache/entry.h"
#include "analyzer/cache/store.h"
#include "analyzer/config/config.h"
#include "analyzer/core/unit_cache.h"
#include "base/process/cancel_token.h"

namespace quarlo::core {

// resultCache is the cache as one run sees it.
struct resultCache {
  std::optional<cache::Store> store;  // absent when the run does not use the cache
  cache::Key key{};
  std::optional<cache::Entry> hit;  // the result of an earlier run of the same inputs
  unitPlan units;                   // on a miss, what still holds unit by unit
};

// kGoEnvironmentKeys are the `go env` variables that choose the toolchain and
// the build: each can change which files make up a package or how they type
// check.
extern const std::vector<std::string> kGoEnvironmentKeys;

// openResultCache computes the key of the run and looks it up. The cache is
// not used with --no-cache, with intermediate files kept
// (whose log lines only a real load writes), without a cache directory, when
// `go env` fails in a module, or when the project reads something outside
// it that the key cannot see; each reason is logged. An unusable entry is
// announced on standard error and removed, and the run analyses everything.
resultCache openResultCache(const config::Config& config,
                            const std::vector<std::string>& moduleDirs,
                            const std::string& frontendPath, int64_t partBytes,
                            const base::process::CancelToken& cancel);

// saveResult stores entry for the next run, and the entries of the units the
// run loaded from results; a cache that cannot be written is announced on
// standard error once per process, and the run goes on.
void saveResult(const resultCache& cached, const cache::Entry& entry,
                const std::vector<std::string>& moduleDirs, const unitResults& results);

}  // namespace quarlo::core
