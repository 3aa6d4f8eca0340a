#include "analyzer/config/user_template.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "analyzer/analyzerResources/default_toml_config.h"
#include "analyzer/config/settings_locations.h"
#include "analyzer/config/system_resources.h"
#include "analyzer/pathutil/clean.h"
#include "analyzer/pathutil/text.h"
#include "base/sys/write_all.h"

namespace quarlo::config {
namespace {

constexpr uint64_t kMemoryPerThread = uint64_t{2} << 30;

bool makeDirectories(const std::string& dir) {
  std::string partial;
  size_t start = 0;
  while (start <= dir.size()) {
    size_t end = dir.find('/', start);
    if (end == std::string::npos) end = dir.size();
    partial = dir.substr(0, end);
    start = end + 1;
    if (partial.empty()) continue;
    if (mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  struct stat info;
  return stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// publishWithoutReplacing gives temp the name path unless something already
// has that name.
bool publishWithoutReplacing(const std::string& temp, const std::string& path) {
  if (link(temp.c_str(), path.c_str()) == 0) return true;
  if (errno == EEXIST) return false;
  // Some file systems have no hard links; a rename that refuses to replace does as well.
  return renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0;
}

// writeNewFile writes text into a temporary file beside path and then gives
// it its name, so that a reader never sees a partly written file.
void writeNewFile(const std::string& dir, const std::string& path, std::string_view text) {
  std::string temp = pathutil::JoinPath(dir, ".quarlo-settings.toml.XXXXXX");
  int fd = mkstemp(temp.data());
  if (fd < 0) return;
  bool written = base::sys::WriteAll(fd, text) == 0 && fchmod(fd, 0644) == 0;
  written = close(fd) == 0 && written;
  if (written) publishWithoutReplacing(temp, path);
  unlink(temp.c_str());
}

}  // namespace

int DefaultAnalysisThreads(int processors, std::optional<uint64_t> memoryBytes) {
  const uint64_t byMemory = memoryBytes.value_or(0) / kMemoryPerThread;
  if (byMemory > 0 && byMemory < static_cast<uint64_t>(processors))
    return static_cast<int>(byMemory);
  return processors;
}

std::string FillTemplate(std::string_view text, int threads) {
  return pathutil::ReplaceAll(text, analyzerResources::kDefaultAnalysisThreadsPlaceholder,
                              std::to_string(threads));
}

void BuildUserLevelTomlConfig(std::string_view text) {
  const auto dirs = UserSettingsDirectories();
  if (dirs.empty()) return;
  const std::string& dir = dirs.front();
  const std::string path = pathutil::JoinPath(dir, kSettingsFileName);
  if (PathExists(path)) return;
  const std::string filled =
      FillTemplate(text, DefaultAnalysisThreads(AvailableProcessors(), TotalPhysicalMemory()));
  if (PathExists(path) || !makeDirectories(dir)) return;
  writeNewFile(dir, path, filled);
}

}  // namespace quarlo::config
