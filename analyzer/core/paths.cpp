/*
 * Makes a path absolute and clean, joining a relative path onto the current working directory.
 */
#include "analyzer/core/paths.h"

#include <unistd.h>

#include <climits>

#include "analyzer/pathutil/clean.h"

namespace quarlo::core {

std::optional<std::string> absolutePath(const std::string& path) {
  if (path.empty()) return std::nullopt;
  if (pathutil::IsAbsPath(path)) return pathutil::CleanPath(path);
  char cwd[PATH_MAX];
  if (getcwd(cwd, sizeof cwd) == nullptr) return std::nullopt;
  return pathutil::JoinPath(cwd, path);
}

}  // namespace quarlo::core
