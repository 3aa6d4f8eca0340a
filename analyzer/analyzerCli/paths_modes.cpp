/*
 * Turns MODE=PATTERN path entries into config::PathMode values. parsePathMode checks one entry and
 * normalizes its pattern. ParsePathsModes runs it on each entry in order; at the first bad entry
 * it empties the output and returns an invalid-flag error that names that entry.
 */
#include "analyzer/analyzerCli/paths_modes.h"

#include <string_view>

#include "analyzer/analyzerCli/invalid_flag.h"
#include "analyzer/pathutil/clean.h"
#include "analyzer/pathutil/text.h"

namespace quarlo::analyzerCli {
namespace {

using analyzerErrors::Error;

// parsePathMode returns false when entry is not a well-formed MODE=PATTERN.
bool parsePathMode(std::string_view entry, const std::string& baseDir, config::PathMode& mode) {
  // Splitting on every '=' rather than only the first makes "analyze=a=b" three parts, so a
  // pattern can never contain '='.
  std::vector<std::string_view> parts = pathutil::SplitAll(entry, '=');
  if (parts.size() != 2) return false;
  std::string name(pathutil::TrimSpace(parts[0]));
  // Both sides are trimmed before "//" is collapsed, so " /abs//dir/ " becomes "/abs/dir/".
  std::string pattern = pathutil::ReplaceAll(pathutil::TrimSpace(parts[1]), "//", "/");
  if (name.empty() || pattern.empty()) return false;
  if (name != "skip-analysis" && name != "analyze") return false;
  char first = pattern.front();
  // A pattern starting with a glob character stays relative. For example, "vendor" with baseDir
  // "/work/proj" becomes "/work/proj/vendor", and the tests show "../up" ending as "/work/up".
  if (first != '/' && first != '*' && first != '?') pattern = pathutil::JoinPath(baseDir, pattern);
  mode = {std::move(name), std::move(pattern)};
  return true;
}

}  // namespace

Error ParsePathsModes(const std::vector<std::string>& entries, const std::string& baseDir,
                      std::vector<config::PathMode>& modes) {
  modes.clear();
  for (const std::string& entry : entries) {
    config::PathMode mode;
    if (!parsePathMode(entry, baseDir, mode)) {
      // The list is cleared again so the caller never sees the entries that came before the bad
      // one.
      modes.clear();
      return NewInvalidFlag("Invalid path entry '" + entry +
                            "'. It must have the form MODE=PATTERN with a non-empty pattern, "
                            "where MODE is 'analyze' or 'skip-analysis'.");
    }
    modes.push_back(std::move(mode));
  }
  return nullptr;
}

}  // namespace quarlo::analyzerCli
