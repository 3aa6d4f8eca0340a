/*
 * Locates the per-user state directory from the environment and creates the product's
 * subdirectories below it. StateDirectory only reads XDG_STATE_HOME or HOME and never touches the
 * disk. ProductStateDirectory appends the fixed product components and a subdirectory, then calls
 * MakeDirectories. MakeDirectories walks the path from its root down and creates each missing
 * element with mode 0755, reduced by the umask.
 */
#include "analyzer/logger/state_dir.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "base/sys/system_error_text.h"

namespace quarlo::logger {
namespace {

constexpr mode_t kDirectoryMode = 0755;

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable and an empty one both come back as "", so callers treat them alike.
  return value != nullptr ? value : "";
}

bool isDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// makeDirectory creates one directory; one that already exists is fine.
base::errors::Error makeDirectory(const std::string& path) {
  if (::mkdir(path.c_str(), kDirectoryMode) == 0) return nullptr;
  // Saved before isDirectory, whose stat can overwrite errno.
  const int reason = errno;
  // An existing directory, including one another process just made, counts as success.
  if (isDirectory(path)) return nullptr;
  return base::errors::NewError(
      base::sys::SystemErrorText("mkdir", path, reason == EEXIST ? ENOTDIR : reason));
}

}  // namespace

PathResult StateDirectory() {
  if (std::string state = environment("XDG_STATE_HOME"); !state.empty()) return {state, nullptr};
  const std::string home = environment("HOME");
  if (home.empty()) {
    return {"", base::errors::NewError(
                    "cannot find the state directory: neither $XDG_STATE_HOME nor $HOME is set")};
  }
  // With HOME "/home/u/", appending adds no second separator, so the result is still
  // "/home/u/.local/state".
  return {(std::filesystem::path(home) / ".local" / "state").string(), nullptr};
}

PathResult ProductStateDirectory(const std::string& subdir) {
  PathResult state = StateDirectory();
  if (state.error != nullptr) return state;
  std::string path =
      (std::filesystem::path(state.path) / "Veltrix LLC" / "quarlo-golang" / subdir).string();
  if (base::errors::Error err = MakeDirectories(path)) return {"", err};
  return {path, nullptr};
}

base::errors::Error MakeDirectories(const std::string& path) {
  // mkdir reads a C string, which a NUL would cut short, so such a path is rejected with EINVAL.
  if (path.find('\0') != std::string::npos) {
    return base::errors::NewError(base::sys::SystemErrorText("mkdir", path, EINVAL));
  }
  // An existing directory returns at once, even when the path has a trailing slash.
  if (isDirectory(path)) return nullptr;
  // Create from the top down so that each missing ancestor gets the same mode.
  std::string prefix;
  // For "/t/a/b" the elements are "/", "t", "a" and "b", giving the prefixes "/", "/t", "/t/a" and
  // "/t/a/b".
  for (const std::filesystem::path& part : std::filesystem::path(path)) {
    if (part.empty()) continue;  // the empty element after a trailing separator
    prefix = prefix.empty() ? part.string() : (std::filesystem::path(prefix) / part).string();
    // The root, "." and ".." only extend the prefix and are never passed to mkdir.
    if (part == "/" || part == "." || part == "..") continue;
    // Stops at the first element that fails, so the error names the element in the way rather than
    // the last one.
    if (base::errors::Error err = makeDirectory(prefix)) return err;
  }
  return nullptr;
}

}  // namespace quarlo::logger
