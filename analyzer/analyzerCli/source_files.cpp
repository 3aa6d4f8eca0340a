// The source-file list of --source-files.
#include <string_view>

#include "analyzer/analyzerCli/files.h"
#include "analyzer/analyzerCli/invalid_flag.h"
#include "analyzer/analyzerCli/paths_modes.h"
#include "analyzer/pathutil/text.h"

namespace quarlo::analyzerCli {
namespace {

using analyzerErrors::Error;
using analyzerErrors::NewError;

// A list holds one line per file; far beyond any project, it only guards
// against reading a device that never ends.
constexpr size_t kMaxSourceListBytes = size_t{256} << 20;

// splitListLines splits at line feeds, dropping one carriage return before
// each; a last line without a line feed counts, an empty one after it does not.
Error splitListLines(std::string_view bytes, const std::string& path,
                     std::vector<std::string>& lines) {
  while (!bytes.empty()) {
    size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.size() > kMaxSourceListLineBytes) {
      return NewError("read " + path + ": line " + std::to_string(lines.size() + 1) +
                      " is longer than " + std::to_string(kMaxSourceListLineBytes) + " bytes");
    }
    lines.emplace_back(line);
  }
  return nullptr;
}

}  // namespace

Error ReadSourceFilesFlag(const std::string& listPath, const std::string& workingDir,
                          std::vector<config::PathMode>& modes) {
  std::string path = MakeAbsolute(listPath, workingDir);
  std::string bytes;
  if (Error err =
          ReadFileLimited(path, kMaxSourceListBytes, "the list is larger than 256 MiB", bytes)) {
    return err;
  }
  std::vector<std::string> lines;
  if (Error err = splitListLines(bytes, path, lines)) return err;
  std::vector<std::string> entries;
  entries.reserve(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    // Every listed line becomes an "analyze" entry, so the only way a line can
    // be malformed is to be blank; say which one.
    if (pathutil::TrimSpace(lines[i]).empty()) {
      return NewInvalidFlag("Invalid 'source-files' flag. Line " + std::to_string(i + 1) + " of " +
                            path + " is empty.");
    }
    entries.push_back("analyze=" + lines[i]);
  }
  std::vector<config::PathMode> listed;
  if (Error err = ParsePathsModes(entries, workingDir, listed)) return err;
  modes.clear();
  modes.emplace_back("skip-analysis", "*");
  modes.insert(modes.end(), listed.begin(), listed.end());
  return nullptr;
}

}  // namespace quarlo::analyzerCli
