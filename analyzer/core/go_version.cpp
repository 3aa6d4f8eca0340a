/*
 * Warns when a module's go.mod requires a newer Go than the analysis front end was built with.
 * frontendGoVersion runs the front end with --version and reduces what it prints to a bare
 * major.minor version. checkGoVersionAgainst then, for each module directory, makes the path
 * absolute and gets the module record, from `go list` or from the go.mod through `go mod edit`. It
 * cuts the required version to major.minor, and prints and logs a notice when it is the newer one.
 * The token is checked after each external command, so a cancelled run stops without a further
 * notice or warning.
 */
#include "analyzer/core/go_version.h"

#include <cctype>
#include <charconv>

#include "analyzer/core/go_tool.h"
#include "analyzer/core/paths.h"
#include "analyzer/logger/logger.h"

namespace quarlo::core {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }

// parseNumber reads a decimal number at the start of text and advances past it.
bool parseNumber(std::string_view& text, unsigned long& value) {
  // from_chars refuses a leading sign or blank, and a value too large for unsigned long gives
  // result_out_of_range. So "99999999999999999999999.1" fails here.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Fails when no digit was read, leaving text untouched; on success text starts just past the
  // number.
  if (ec != std::errc() || end == text.data()) return false;
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  return true;
}

// isPreRelease accepts the suffixes Go releases use: letters, then digits ("rc1").
bool isPreRelease(std::string_view text) {
  // Counts the leading lowercase letters. For "rc1" that is 2, and the rest "1" is all digits, so
  // it passes; "-rc1" has no leading letter and fails.
  size_t letters = 0;
  while (letters < text.size() && isLower(text[letters])) ++letters;
  if (letters == 0) return false;
  for (size_t i = letters; i < text.size(); ++i) {
    if (!isDigit(text[i])) return false;
  }
  return true;
}

// moduleRecord describes the module in dir. When `go list` fails (as it does in
// a module that requires a newer Go than the installed toolchain), the go.mod
// file is read directly, so that precisely those modules still get the notice.
std::optional<goListModule> moduleRecord(const std::string& dir, const CancelToken& cancel) {
  // Any run error (a failing exit, no `go` on PATH, the cancel or the time limit) switches to
  // reading go.mod. A run that succeeds but yields no record for dir does not.
  CommandOutput listed = runGo({"list", "-m", "-json"}, dir, cancel);
  if (listed.error) return readGoModFile(dir, cancel);
  return decodeGoListOutput(listed.stdoutText, dir);
}

std::string newerGoNotice(const goVersion& newest, const goListModule& module,
                          const goVersion& required) {
  return "The analyzer's latest supported version is Go " + newest.String() + ", while the '" +
         module.GoMod + "' module requires Go " + required.String() +
         ". Analysis results may be incomplete or inaccurate.";
}

}  // namespace

// Parts are joined with dots and the suffix is appended as is, so parsing "1.021" and printing
// gives "1.21".
std::string goVersion::String() const {
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += '.';
    text += std::to_string(parts[i]);
  }
  return text + preRelease;
}

// "1.21rc1" reads 1, then ".21", and leaves "rc1" as the suffix. "1." fails because no number
// follows the dot, and "1.22 " fails because " " is no suffix.
std::optional<goVersion> parseVersion(std::string_view text) {
  goVersion version;
  unsigned long part = 0;
  if (!parseNumber(text, part)) return std::nullopt;
  version.parts.push_back(part);
  while (!text.empty() && text.front() == '.') {
    text.remove_prefix(1);
    if (!parseNumber(text, part)) return std::nullopt;
    version.parts.push_back(part);
  }
  if (!text.empty()) {
    if (!isPreRelease(text)) return std::nullopt;
    version.preRelease = std::string(text);
  }
  return version;
}

// A missing part counts as 0, so 1.27 equals 1.27.0. With equal parts, a release beats any
// pre-release and two suffixes compare as strings.
int compareVersions(const goVersion& a, const goVersion& b) {
  size_t count = std::max(a.parts.size(), b.parts.size());
  for (size_t i = 0; i < count; ++i) {
    unsigned long left = i < a.parts.size() ? a.parts[i] : 0;
    unsigned long right = i < b.parts.size() ? b.parts[i] : 0;
    if (left != right) return left < right ? -1 : 1;
  }
  if (a.preRelease == b.preRelease) return 0;
  if (a.preRelease.empty()) return 1;
  if (b.preRelease.empty()) return -1;
  return a.preRelease < b.preRelease ? -1 : 1;
}

std::string majorMinor(std::string_view text) {
  size_t first = text.find('.');
  // No dot at all: the text is returned whole, e.g. "1".
  if (first == std::string_view::npos) return std::string(text);
  size_t second = text.find('.', first + 1);
  return std::string(text.substr(0, second));
}

std::optional<goVersion> frontendGoVersion(const std::string& frontendPath,
                                           const CancelToken& cancel) {
  CommandOutput out =
      base::process::RunCommand({frontendPath, "--version"}, "", cancel, kToolTimeLimit);
  if (out.error) return std::nullopt;
  std::string_view text = out.stdoutText;
  // "devel go1.29-abcdef Tue Jan 1" loses its "devel " prefix and is read like a release.
  if (text.starts_with("devel ")) text.remove_prefix(6);
  if (!text.starts_with("go")) return std::nullopt;
  text.remove_prefix(2);
  size_t numeric = 0;
  while (numeric < text.size() && (isDigit(text[numeric]) || text[numeric] == '.')) ++numeric;
  std::optional<goVersion> version = parseVersion(majorMinor(text.substr(0, numeric)));
  if (version) version->preRelease.clear();
  return version;
}

void checkGoVersion(const std::vector<std::string>& moduleDirs, const std::string& frontendPath,
                    const CancelToken& cancel) {
  // With no modules the front end is never started and nothing is logged.
  if (moduleDirs.empty()) return;
  std::optional<goVersion> newest = frontendGoVersion(frontendPath, cancel);
  // A cancelled run ends quietly, without the warning about an unknown version.
  if (cancel.IsCancelled()) return;
  if (!newest) {
    logger::CommonLogger().Warn("Cannot determine the Go version of the front end " + frontendPath +
                                "; the Go version check is skipped.");
    return;
  }
  checkGoVersionAgainst(*newest, moduleDirs, cancel);
}

void checkGoVersionAgainst(const goVersion& newestSupported,
                           const std::vector<std::string>& moduleDirs, const CancelToken& cancel) {
  for (const std::string& moduleDir : moduleDirs) {
    std::optional<std::string> dir = absolutePath(moduleDir);
    // A directory that cannot be made absolute is skipped, not reported.
    if (!dir) continue;
    std::optional<goListModule> module = moduleRecord(*dir, cancel);
    // Checked before the result is used, so nothing is printed for a module whose commands were
    // cut short.
    if (cancel.IsCancelled()) return;
    if (!module) continue;
    // "1.22.3" is compared as 1.22. An empty or unparsable GoVersion skips the module, as does a
    // required version equal to or below the supported one.
    std::optional<goVersion> required = parseVersion(majorMinor(module->GoVersion));
    if (!required || compareVersions(newestSupported, *required) >= 0) continue;
    std::string notice = newerGoNotice(newestSupported, *module, *required);
    // The notice goes both to standard output and to the common log.
    logger::PrintStdout(notice + "\n");
    logger::CommonLogger().Info(notice);
  }
}

}  // namespace quarlo::core
