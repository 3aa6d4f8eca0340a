/*
 * Builds the cache directory from the environment, accepting only absolute values, and names the
 * results subdirectory after the entry format version.
 */
#include "analyzer/cache/cache_dir.h"

#include <cstdlib>
#include <string_view>

#include "analyzer/cache/entry.h"

namespace quarlo::cache {
namespace {

std::string absoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  // A value not starting with '/' counts as unset, so an empty or relative XDG_CACHE_HOME falls
  // back to HOME.
  if (value == nullptr || value[0] != '/') return {};
  return value;
}

}  // namespace

std::string DefaultDir() {
  std::string base = absoluteVariable("XDG_CACHE_HOME");
  if (base.empty()) {
    std::string home = absoluteVariable("HOME");
    if (home.empty()) return {};
    base = home + "/.cache";
  }
  return base + "/quarlo-golang";
}

std::string ResultsDir(const std::string& cacheDir) {
  // For "/c" and version 2 this gives "/c/results-v2".
  return cacheDir + "/results-v" + std::to_string(kEntryFormatVersion);
}

}  // namespace quarlo::cache
