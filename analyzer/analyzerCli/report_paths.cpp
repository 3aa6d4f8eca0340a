/*
 * Checks and normalizes the path and filter values of the suppress and filter-suppressed commands.
 * Standard streams map to "-", including "/dev/stdin" and "/dev/stdout". Other paths are made
 * absolute against a WorkingDirectory; this fails only for a relative path when the working
 * directory is unknown. Report paths also pass utils::CheckPath first, and default outputs come
 * from the suppression default-path helpers.
 */
#include "analyzer/analyzerCli/report_paths.h"

#include <sys/stat.h>

#include <algorithm>

#include "analyzer/analyzerCli/invalid_flag.h"
#include "analyzer/pathutil/text.h"
#include "analyzer/suppression/default_paths.h"
#include "analyzer/utils/check_path.h"

namespace quarlo::analyzerCli {

using analyzerErrors::Error;

namespace {

constexpr const char* kStandardStream = "-";

// A failing stat, as for an output file that does not exist yet, counts as not a directory, so a
// new file is accepted.
bool isDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// absolute makes path absolute against workingDir, or fails with prefix and
// the reason the working directory is unknown.
Error absolute(const std::string& path, const WorkingDirectory& workingDir,
               const std::string& prefix, std::string& result) {
  // An absolute path needs no working directory, so it passes even when the directory could not be
  // determined.
  if (!path.starts_with('/') && workingDir.error != nullptr) {
    return analyzerErrors::NewError(prefix + workingDir.error->Error());
  }
  result = MakeAbsolute(path, workingDir.path);
  return nullptr;
}

}  // namespace

Error ValidateSuppressOutputFlag(const std::string& value, const WorkingDirectory& workingDir,
                                 std::string& output) {
  // Trimming comes first, so " - " also selects standard output.
  std::string path(pathutil::TrimSpace(value));
  if (path == kStandardStream || path == "/dev/stdout") {
    output = kStandardStream;
    return nullptr;
  }
  // The ".json" test is case-sensitive and comes before the working-directory check. So "out.txt"
  // fails with the json message even when the directory is unknown.
  if (!path.ends_with(".json") || isDirectory(path)) {
    return NewInvalidFlag(
        "Invalid 'output' flag. The path to a json-file (existing or not) is expected.");
  }
  // Unlike absolute(), this failure is returned as an invalid-flag error with its own prefix.
  if (!path.starts_with('/') && workingDir.error != nullptr) {
    return NewInvalidFlag("Invalid \"output\" flag. The path is incorrect: " +
                          workingDir.error->Error());
  }
  output = MakeAbsolute(path, workingDir.path);
  return nullptr;
}

Error ValidateFilterFlag(const std::vector<std::string>& values,
                         std::vector<suppression::SuppressionFileFilter>& filters) {
  suppression::SuppressionFileFiltersResult parsed =
      suppression::StringsToSuppressionFileFilters(values);
  if (parsed.error != nullptr) {
    // The parser's own message is kept, with a prefix naming the flag.
    return NewInvalidFlag("Invalid 'filter' flag. " + parsed.error->Error());
  }
  filters = std::move(parsed.filters);
  return nullptr;
}

Error ResolveReportPaths(const std::vector<std::string>& args, const WorkingDirectory& workingDir,
                         std::vector<std::string>& paths) {
  if (args.empty()) {
    return analyzerErrors::NewError(
        "Report paths are not specified. Specify at least one positional argument.");
  }
  std::vector<std::string> resolved;
  for (const std::string& arg : args) {
    std::string path(pathutil::TrimSpace(arg));
    // Both spellings of standard input become "-", so the duplicate check below treats them as one
    // report.
    if (path == kStandardStream || path == "/dev/stdin") {
      path = kStandardStream;
    } else {
      // CheckPath sees the trimmed path as given, before it is made absolute.
      if (Error err = utils::CheckPath(path)) return err;
      if (Error err = absolute(path, workingDir, "The path to the report is incorrect: ", path)) {
        return err;
      }
    }
    // A linear search keeps the first-seen order. For example, {r, "-", r, "/dev/stdin"} gives {r,
    // "-"}.
    if (std::find(resolved.begin(), resolved.end(), path) == resolved.end()) {
      resolved.push_back(path);
    }
  }
  paths = std::move(resolved);
  return nullptr;
}

Error ResolveFilteredReportPath(const std::string& arg, const WorkingDirectory& workingDir,
                                std::string& path) {
  std::string trimmed(pathutil::TrimSpace(arg));
  if (trimmed.empty()) {
    return analyzerErrors::NewError(
        "Report path is not specified. Provide it as a positional argument.");
  }
  if (trimmed == kStandardStream || trimmed == "/dev/stdin") {
    path = kStandardStream;
    return nullptr;
  }
  if (Error err = utils::CheckPath(trimmed)) return err;
  return absolute(trimmed, workingDir, "The path to the report is incorrect: ", path);
}

Error ResolveFilteredOutputPath(const std::optional<std::string>& output,
                                const std::string& reportPath, const WorkingDirectory& workingDir,
                                std::string& path) {
  std::string chosen;
  if (output) {
    chosen = *output;
  } else if (reportPath == kStandardStream) {
    return analyzerErrors::NewError(
        "When sending a report to stdin, you must explicitly specify where to output the "
        "filtered result.");
  } else {
    // The tests show the default landing in the process's current directory: report r.json gives
    // r.filtered.json there, whatever workingDir holds.
    suppression::DefaultPathResult found = suppression::GetDefaultFilteredReportPath(reportPath);
    if (found.error != nullptr) return found.error;
    chosen = found.path;
  }
  // Standard output is recognized whether it was given explicitly or came back as the default.
  if (chosen == "/dev/stdout" || chosen == kStandardStream) {
    path = kStandardStream;
    return nullptr;
  }
  return absolute(chosen, workingDir, "The output path is incorrect: ", path);
}

}  // namespace quarlo::analyzerCli
