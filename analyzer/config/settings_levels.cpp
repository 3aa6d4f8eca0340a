/*
 * Builds the effective configuration from up to four levels: the defaults, the project file, an
 * explicit file named on the command line and the user file. Each loader returns a LoadedLevel.
 * Its model is empty when the file is absent, and any errors it holds stop LoadSettingsLevels at
 * once, before anything is merged. The project and explicit levels are read before the user level
 * because either may switch the user level off. Merging starts from the preprocessed defaults and
 * then applies user, project and explicit in that order.
 */
#include "analyzer/config/settings_levels.h"

#include <unistd.h>

#include <optional>

#include "analyzer/analyzerResources/default_toml_config.h"
#include "analyzer/config/merge.h"
#include "analyzer/config/preprocess.h"
#include "analyzer/config/settings_locations.h"
#include "analyzer/config/toml_tree.h"
#include "analyzer/config/user_template.h"
#include "analyzer/pathutil/clean.h"

namespace quarlo::config {
namespace {

using analyzerErrors::ConfigErrors;
using analyzerErrors::ErrorKind;
using analyzerErrors::NewKindError;

// Returns the directory part of path. "a/b.toml" gives "a", "/b.toml" gives "/", and a bare
// "b.toml" gives ".".
std::string parentDirectory(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// absoluteFrom makes path absolute against the working directory, so that the
// paths of a file named relatively resolve to where the file really is.
std::string absoluteFrom(const std::string& path) {
  if (pathutil::IsAbsPath(path)) return path;
  char buffer[4096];
  // When getcwd fails, for example because the directory does not fit the buffer, the path comes
  // back unchanged and still relative.
  if (getcwd(buffer, sizeof(buffer)) == nullptr) return path;
  return pathutil::JoinPath(buffer, path);
}

// LoadedLevel is a level that was read, or the errors that end the run.
struct LoadedLevel {
  std::optional<ConfigModel> model;
  ConfigErrors errors;
};

// A read or parse failure becomes a single ConfigLoadingError that carries the path. Preprocessing
// errors are passed on as they are. In both cases the model is left empty.
LoadedLevel loadFile(std::string_view level, const std::string& configPath,
                     const std::string& fileDir, const std::string& projectDir) {
  TomlTree tree = ReadTomlFile(configPath);
  if (tree.error != nullptr) {
    return {std::nullopt,
            {NewKindError(ErrorKind::ConfigLoadingError, "", tree.error,
                          {{"config path", configPath}})}};
  }
  PreprocessedLevel pre =
      PreprocessLevel(std::move(tree.table), {level, configPath, fileDir}, projectDir);
  if (!pre.errors.empty()) return {std::nullopt, std::move(pre.errors)};
  return {std::move(pre.model), {}};
}

LoadedLevel loadProjectLevel(const std::string& projectDir) {
  const std::string path = ProjectSettingsFile(projectDir);
  // A missing project file is not an error. The empty LoadedLevel has neither model nor errors, so
  // the merge skips it.
  if (!PathExists(path)) return {};
  return loadFile(kProjectLevel, path, projectDir, projectDir);
}

LoadedLevel loadExplicitLevel(const std::string& path, const std::string& projectDir) {
  // The extension is checked before anything is read, so a wrongly named file fails without being
  // opened.
  if (!HasTomlExtension(path)) {
    return {std::nullopt,
            {NewKindError(ErrorKind::ConfigLoadingError,
                          "the specified configuration has a wrong extension.", nullptr,
                          {{"expected extension", ".toml"}, {"config path", path}})}};
  }
  // The directory comes from the absolute form of the path, so "cfg.toml" gives the working
  // directory rather than ".".
  return loadFile(kExplicitLevel, path, parentDirectory(absoluteFrom(path)), projectDir);
}

LoadedLevel loadUserLevel(const std::string& projectDir) {
  // This call runs before the search, on every load of the user level.
  BuildUserLevelTomlConfig(analyzerResources::defaultTomlConfig());
  auto path = FindUserSettingsFile();
  if (!path) return {};
  // The user file's path is built only from environment values that must be absolute, so its
  // parent needs no absoluteFrom.
  return loadFile(kUserLevel, *path, parentDirectory(*path), projectDir);
}

// ignoresUserSettings takes the switch from the strongest file that sets it.
bool ignoresUserSettings(const LoadedLevel& explicitLevel, const LoadedLevel& project) {
  // The explicit level is checked first, so it wins over the project. A level whose model leaves
  // the field unset does not decide, and if neither level sets it, the user level is read.
  for (const auto* level : {&explicitLevel, &project}) {
    if (level->model && level->model->CommonSettings.IgnoreUserSettings) {
      return *level->model->CommonSettings.IgnoreUserSettings;
    }
  }
  return false;
}

}  // namespace

MergedSettings LoadSettingsLevels(const AnalysisCliFlags& flags) {
  const std::string& projectDir = flags.AnalysisIO.AnalysisTarget;
  PreprocessedLevel defaults =
      PreprocessModel(DefaultConfigModel(), toml::table{}, {kDefaultLevel, "", "."}, projectDir);
  // The defaults are preprocessed against an empty table with "." as their directory. A failure
  // here ends the load before any file is read.
  if (!defaults.errors.empty()) return {ConfigModel{}, std::move(defaults.errors)};

  LoadedLevel project = loadProjectLevel(projectDir);
  if (!project.errors.empty()) return {ConfigModel{}, std::move(project.errors)};
  LoadedLevel explicitLevel;
  // An unset or empty ConfigPath means there is no explicit level. explicitLevel then stays empty
  // and is skipped in the merge.
  if (flags.ConfigPath && !flags.ConfigPath->empty()) {
    explicitLevel = loadExplicitLevel(*flags.ConfigPath, projectDir);
    if (!explicitLevel.errors.empty()) return {ConfigModel{}, std::move(explicitLevel.errors)};
  }
  LoadedLevel user;
  // The user level is loaded only after both stronger levels, since either may switch it off.
  if (!ignoresUserSettings(explicitLevel, project)) {
    user = loadUserLevel(projectDir);
    if (!user.errors.empty()) return {ConfigModel{}, std::move(user.errors)};
  }

  MergedSettings merged{std::move(defaults.model), {}};
  // Each MergeLevel applies one level onto the running model, from the weakest to the strongest.
  // The explicit level, merged last, therefore has the final say.
  for (const auto* level : {&user, &project, &explicitLevel}) {
    if (level->model) MergeLevel(merged.model, *level->model);
  }
  return merged;
}

}  // namespace quarlo::config
