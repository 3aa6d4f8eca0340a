/*
 * Builds a working-file path by getting the state subdirectory first, then a file name from
 * outputBase and fileFormat, and joining the two; the first failure is returned instead.
 */
#include "analyzer/logger/temp_path.h"

#include <filesystem>
#include <optional>

#include "analyzer/logger/file_names.h"

namespace quarlo::logger {

PathResult BuildTempPath(const std::string& outputBase, const std::string& subdir,
                         const std::string& fileFormat) {
  PathResult dir = ProductStateDirectory(subdir);
  // A directory failure comes back unchanged, so no file name is computed for it.
  if (dir.error != nullptr) return dir;
  std::optional<std::string> name = buildJsonFileName(outputBase, fileFormat);
  if (!name) return {"", base::errors::NewError("cannot compute the SHA-1 digest of a file name")};
  return {(std::filesystem::path(dir.path) / *name).string(), nullptr};
}

}  // namespace quarlo::logger
