/*
 * Checks what only one level may say. For the user level, top-level working-directory and
 * ignore-user-settings keys are rejected. Each block then gets: a source-tree-root format check,
 * array-form checks (plain arrays in all, tables in golang), suppress/annotation keys refused, an
 * absolute root path, and analysis-paths globs starting with a wildcard or "/". For the project
 * level, the working directory and root, suppress and annotation paths must be relative, every
 * array setting must be a table, and no glob may start with "/".
 */
#include "analyzer/config/toml_tree.h"
#include "analyzer/config/validate.h"
#include "analyzer/config/validate_helpers.h"
#include "analyzer/pathutil/clean.h"
#include "analyzer/pathutil/text.h"

namespace quarlo::config {
namespace {

using analyzerErrors::ConfigErrors;
using pathutil::TrimSpace;
using namespace validation;

const char* const kNotSupportedAtLevel =
    "the setting is not supported in the configuration of this level.";
const char* const kUserPathsAbsolute =
    "the file paths in the user-level configuration must be absolute.";
const char* const kProjectPathsRelative =
    "the file paths in the project-level configuration must be relative.";

// compactOverride drops the space before "=" in the second example, giving "suppress-files= {
// override = [...] }".
std::vector<std::string> tableExamples(std::string_view name, bool compactOverride) {
  const std::string n(name);
  return {n + " = { append = [...] }",
          n + (compactOverride ? "= " : " = ") + "{ override = [...] }"};
}

// checkArrayForms demands plain arrays (asPlainArrays) or append/override
// tables for the five array settings of a block.
void checkArrayForms(const LevelInput& level, const Block& block, bool asPlainArrays,
                     bool compactSuppressExample, ConfigErrors& errors) {
  for (auto name : FormCheckedArraySettings()) {
    const auto& setting = ArraySetting(block.settings, name);
    // plain is true only when the file gave a plain array that was converted into the setting. An
    // absent setting is not plain, so in table mode it passes, and in plain mode IncorrectFormat
    // skips it anyway because the key was not written.
    const bool plain = setting && setting->WasImplicityConverted;
    if (asPlainArrays) {
      Append(errors, IncorrectFormat(level, block, name, plain, {std::string(name) + " = [...]"}));
    } else {
      const bool compact = compactSuppressExample && name == "suppress-files";
      Append(errors, IncorrectFormat(level, block, name, !plain, tableExamples(name, compact)));
    }
  }
}

// The error always names the user level and the given setting, and adds nothing when present is
// false.
void checkNotSupported(const LevelInput& level, bool present, std::string_view setting,
                       ConfigErrors& errors) {
  if (!present) return;
  errors.push_back(
      NewValidationError(kNotSupportedAtLevel, {{"setting", std::string(setting)},
                                                {"config level", std::string(kUserLevel)},
                                                {"config path", level.configPath}}));
}

// nullopt when there is no root or no path. An empty string after trimming is returned as is.
std::optional<std::string> trimmedRootPath(const AnalyzerSettings& s) {
  if (!s.SourceTreeRoot || !s.SourceTreeRoot->Path) return std::nullopt;
  return std::string(TrimSpace(*s.SourceTreeRoot->Path));
}

bool startsWithWildcardOrRoot(std::string_view pattern) {
  return !pattern.empty() && (pattern[0] == '*' || pattern[0] == '?' || pattern[0] == '/');
}

// globOf returns the trimmed pattern of an entry with one "=", or nothing.
std::optional<std::string_view> globOf(std::string_view entry) {
  if (CountOf(entry, '=') != 1) return std::nullopt;
  std::string_view pattern = TrimSpace(entry.substr(entry.find('=') + 1));
  if (pattern.empty()) return std::nullopt;
  return pattern;
}

void checkUserBlock(const LevelInput& level, const Block& block, ConfigErrors& errors) {
  const AnalyzerSettings& s = block.settings;
  Append(errors, IncorrectFormat(level, block, "source-tree-root", s.SourceTreeRoot.has_value(),
                                 {"source-tree-root = { path=\"/path/to/project\" }",
                                  "source-tree-root = { use-project-directory = true }",
                                  "source-tree-root = { use-project-directory = true, "
                                  "path=\"/path/to/project\" }"}));
  // In the user level, [analyzers.all] takes plain arrays and [analyzers.golang] takes
  // append/override tables.
  checkArrayForms(level, block, /*asPlainArrays=*/block.name == "all", false, errors);
  // Writing these keys is refused whatever their value is.
  checkNotSupported(level, BlockHasKey(level, block, {"suppress-files"}), "suppress-files", errors);
  checkNotSupported(level, BlockHasKey(level, block, {"annotation-files"}), "annotation-files",
                    errors);
  // An empty root path is accepted here, since it sets no root.
  if (auto root = trimmedRootPath(s); root && !root->empty() && !pathutil::IsAbsPath(*root)) {
    errors.push_back(NewValidationError(kUserPathsAbsolute, {{"setting", "source-tree-root"},
                                                             {"invalid path", *root},
                                                             {"config path", level.configPath}}));
  }
  for (const auto& entry : ListsInOrder(s.AnalysisPaths, /*overrideFirst=*/true)) {
    auto pattern = globOf(entry);
    if (!pattern || startsWithWildcardOrRoot(*pattern)) continue;
    errors.push_back(NewValidationError(
        "the glob patterns in the 'analysis-paths' setting of the user-level config must start "
        "with either an absolute path or wildcards.",
        {{"invalid entry", std::string(*pattern)}, {"config path", level.configPath}}));
  }
}

// Empty and relative paths pass. "/etc/x" is reported with the trimmed path.
void checkRelativePath(const LevelInput& level, std::string_view setting, std::string_view path,
                       ConfigErrors& errors) {
  std::string_view trimmed = TrimSpace(path);
  if (trimmed.empty() || !pathutil::IsAbsPath(trimmed)) return;
  errors.push_back(
      NewValidationError(kProjectPathsRelative, {{"setting", std::string(setting)},
                                                 {"invalid path", std::string(trimmed)},
                                                 {"config path", level.configPath}}));
}

void checkProjectBlock(const LevelInput& level, const Block& block, ConfigErrors& errors) {
  const AnalyzerSettings& s = block.settings;
  Append(errors, IncorrectFormat(level, block, "source-tree-root", s.SourceTreeRoot.has_value(),
                                 {"source-tree-root={path=\"C:\\...\"}",
                                  "source-tree-root = { use-project-directory=true }"}));
  checkArrayForms(level, block, /*asPlainArrays=*/false, /*compactSuppressExample=*/true, errors);
  // trimmedRootPath has already trimmed, so the second trim in checkRelativePath changes nothing
  // here.
  if (auto root = trimmedRootPath(s)) checkRelativePath(level, "source-tree-root", *root, errors);
  for (const auto& entry : ListsInOrder(s.SuppressFiles, /*overrideFirst=*/false)) {
    checkRelativePath(level, "suppress-files", entry, errors);
  }
  for (const auto& entry : ListsInOrder(s.AnnotationFiles, /*overrideFirst=*/false)) {
    checkRelativePath(level, "annotation-files", entry, errors);
  }
  for (const auto& entry : ListsInOrder(s.AnalysisPaths, /*overrideFirst=*/false)) {
    auto pattern = globOf(entry);
    // globOf never returns an empty pattern, so reading its first character is in range.
    if (!pattern || (*pattern)[0] != '/') continue;
    errors.push_back(NewValidationError(
        "the glob patterns in the 'analysis-paths' setting of the project-level config must start "
        "with either an relative path or wildcards.",
        {{"invalid entry", std::string(*pattern)}, {"config path", level.configPath}}));
  }
}

}  // namespace

ConfigErrors ValidateUserLevel(const LevelInput& level) {
  ConfigErrors errors;
  // Both keys are looked up at the top of the raw tree, so any value, even an empty one, is
  // refused.
  checkNotSupported(level, FindKey(level.tree, "working-directory").node != nullptr,
                    "working-directory", errors);
  checkNotSupported(level, FindKey(level.tree, "ignore-user-settings").node != nullptr,
                    "ignore-user-settings", errors);
  for (const auto& block : PresentBlocks(level.model)) checkUserBlock(level, block, errors);
  return errors;
}

ConfigErrors ValidateProjectLevel(const LevelInput& level) {
  ConfigErrors errors;
  // The project level reads the working directory from the decoded model, so a relative path
  // passes and only an absolute one is reported.
  if (const auto& dir = level.model.CommonSettings.WorkingDirectory) {
    checkRelativePath(level, "working-directory", *dir, errors);
  }
  for (const auto& block : PresentBlocks(level.model)) checkProjectBlock(level, block, errors);
  return errors;
}

}  // namespace quarlo::config
