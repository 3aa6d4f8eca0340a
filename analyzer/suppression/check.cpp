/*
 * Reads each configured suppress file in order and returns the first read failure. A failure of
 * the project's default file is logged and printed, and the loop goes on.
 */
#include "analyzer/suppression/check.h"

#include "analyzer/config/settings_locations.h"
#include "analyzer/logger/logger.h"
#include "analyzer/logger/stderr.h"
#include "analyzer/pathutil/clean.h"
#include "analyzer/suppression/reader.h"

namespace quarlo::suppression {

analyzerErrors::SuppressionError CheckSuppressionFiles(const std::vector<std::string>& files,
                                                       std::string_view projectDir) {
  const std::string projectDefault = pathutil::JoinPath(projectDir, config::kSuppressFileName);
  for (const std::string& path : files) {
    ReadResult read = readSuppressionFile(path);
    if (read.error == nullptr) continue;
    // The configured path is cleaned before it is compared with the joined default, so only the
    // default file in projectDir itself is exempt; the same name in another directory returns its
    // error.
    if (pathutil::CleanPath(path) != projectDefault) return read.error;
    std::string text = read.error->Error();
    logger::CommonLogger().Warn(text);
    // Without a word here a broken default file would only show as warnings
    // that came back.
    logger::PrintStderr("The default suppress file of the project is not applied. " + text + "\n");
  }
  return nullptr;
}

}  // namespace quarlo::suppression
