/*
 * Reads the /proc/self/exe link, which Linux provides, to find the running executable:
 * frontendPath gives the front end's path beside it or nothing, and executableName gives its file
 * name or a fixed default when the link cannot be read.
 */
#include "analyzer/core/runner.h"

#include <filesystem>
#include <system_error>

namespace quarlo::core {

std::optional<std::string> frontendPath() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || self.empty()) return std::nullopt;
  return (self.parent_path() / FrontendExecutableName).string();
}

std::string executableName() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || self.filename().empty()) return "quarlo-golang";
  return self.filename().string();
}

}  // namespace quarlo::core
