/*
 * Builds default output paths by joining a name to the working directory, which getcwd reads into
 * a buffer that grows on demand. A getcwd failure becomes a default-path-defining error that wraps
 * the system error text. FilteredReportName puts ".filtered" before the extension of the report's
 * base name.
 */
#include "analyzer/suppression/default_paths.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

#include "analyzer/analyzerErrors/kind_constructors.h"
#include "analyzer/config/settings_locations.h"
#include "analyzer/pathutil/clean.h"
#include "analyzer/suppression/path_names.h"
#include "base/sys/system_error_text.h"

namespace quarlo::suppression {
namespace {

// inWorkingDirectory joins name to the working directory.
DefaultPathResult inWorkingDirectory(std::string_view name) {
  // The buffer starts at 4096 bytes and doubles after each ERANGE.
  std::vector<char> buffer(4096);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    // Only a buffer too small is worth another try; paths beyond 1 MiB are not.
    if (errno != ERANGE || buffer.size() > (size_t{1} << 20)) {
      auto cause = analyzerErrors::NewError(base::sys::SystemErrorText("getcwd", ".", errno));
      return {"", analyzerErrors::NewDefaultPathDefiningError(std::move(cause))};
    }
    buffer.resize(buffer.size() * 2);
  }
  // On success the error is null, and on failure the path is empty.
  return {pathutil::JoinPath(buffer.data(), name), nullptr};
}

}  // namespace

DefaultPathResult GetDefaultOutputSuppressionFilePath() {
  return inWorkingDirectory(config::kSuppressFileName);
}

std::string FilteredReportName(std::string_view reportPath) {
  std::string_view base = BaseName(reportPath);
  std::string_view extension = Extension(base);
  // For "a.b.json" the extension is ".json", so the name becomes "a.b", then "a.b.filtered.json".
  std::string name(base.substr(0, base.size() - extension.size()));
  name += ".filtered";
  name += extension;
  return name;
}

DefaultPathResult GetDefaultFilteredReportPath(std::string_view reportPath) {
  return inWorkingDirectory(FilteredReportName(reportPath));
}

}  // namespace quarlo::suppression
