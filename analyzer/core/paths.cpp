#include "analyzer/core/paths.h"

#include <filesystem>
#include <system_error>

namespace quarlo::core {

std::optional<std::string> absolutePath(const std::string& path) {
  if (path.empty()) return std::nullopt;
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec) return std::nullopt;
  std::string clean = absolute.lexically_normal().string();
  while (clean.size() > 1 && clean.back() == '/') clean.pop_back();
  return clean;
}

}  // namespace quarlo::core
