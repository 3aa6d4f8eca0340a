/*
 * Locates the user-level and project-level settings files and supplies the small file tests the
 * loaders use. Candidate user directories come only from absolute XDG_CONFIG_HOME and HOME values.
 * Each one is extended by a fixed vendor directory and product directory, and they are searched in
 * that order.
 */
#include "analyzer/config/settings_locations.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "analyzer/pathutil/clean.h"

namespace quarlo::config {
namespace {

constexpr std::string_view kVendorDir = "Veltrix LLC";
constexpr std::string_view kProductDir = "Veltrix";

// absoluteEnv returns an environment variable that names an absolute path;
// a relative one would make the files depend on the working directory.
std::optional<std::string> absoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || !pathutil::IsAbsPath(value)) return std::nullopt;
  return std::string(value);
}

std::string productDirBelow(const std::string& configHome) {
  // For example, a configHome of /home/u/.config gives /home/u/.config/<vendor>/<product>.
  return pathutil::JoinPath(pathutil::JoinPath(configHome, kVendorDir), kProductDir);
}

}  // namespace

std::vector<std::string> UserSettingsDirectories() {
  std::vector<std::string> dirs;
  if (auto xdg = absoluteEnv("XDG_CONFIG_HOME")) dirs.push_back(productDirBelow(*xdg));
  if (auto home = absoluteEnv("HOME")) {
    dirs.push_back(productDirBelow(pathutil::JoinPath(*home, ".config")));
  }
  return dirs;
}

std::optional<std::string> FindUserSettingsFile() {
  for (const auto& dir : UserSettingsDirectories()) {
    std::string file = pathutil::JoinPath(dir, kSettingsFileName);
    if (PathExists(file)) return file;
  }
  return std::nullopt;
}

std::string ProjectSettingsFile(const std::string& projectDir) {
  return pathutil::JoinPath(projectDir, kSettingsFileName);
}

bool PathExists(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) == 0) return true;
  // errno here is the one stat set. ENOENT and ENOTDIR mean nothing is there; ENOTDIR arises when
  // a leading component is a plain file. Any other failure, such as EACCES, counts as present.
  return errno != ENOENT && errno != ENOTDIR;
}

bool HasTomlExtension(std::string_view path) {
  const size_t slash = path.rfind('/');
  // Only the last element is examined, so "a.toml/b" does not pass.
  std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const size_t dot = base.rfind('.');
  // A base of just ".toml" also passes, since the dot may be its first character.
  return dot != std::string_view::npos && base.substr(dot) == ".toml";
}

}  // namespace quarlo::config
