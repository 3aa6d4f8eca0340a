/*
 * Turns one settings level, read from a TOML tree or given as a model, into a form ready for
 * merging. PreprocessLevel prunes and decodes the tree. PreprocessModel then validates the model
 * as written, settles each source-tree root into a plain path, folds the all block into the Golang
 * block and makes the Golang block's file paths absolute. Roots are settled before folding so
 * inheritance deals only with paths, and paths are resolved after folding so entries inherited
 * from all are resolved against this level's base too.
 */
#include "analyzer/config/preprocess.h"

#include <utility>

#include "analyzer/config/decode.h"
#include "analyzer/config/toml_tree.h"
#include "analyzer/config/validate.h"
#include "analyzer/config/validate_helpers.h"
#include "analyzer/pathutil/clean.h"
#include "analyzer/pathutil/text.h"

namespace quarlo::config {
namespace {

using analyzerErrors::ConfigErrors;
using analyzerErrors::ErrorKind;
using pathutil::TrimSpace;

// Default and CLI levels get only the common-settings checks, which follow any level-specific
// errors.
ConfigErrors validateLevel(const ConfigModel& model, const toml::table& tree,
                           const LevelSource& source) {
  const LevelInput input{model, tree, source.configPath};
  ConfigErrors errors;
  if (source.level == kUserLevel) errors = ValidateUserLevel(input);
  if (source.level == kProjectLevel) errors = ValidateProjectLevel(input);
  for (auto& err : ValidateCommonSettings(input)) errors.push_back(std::move(err));
  return errors;
}

// settleSourceTreeRoot turns use-project-directory into a path, so that only
// the path is left to merge.
void settleSourceTreeRoot(std::optional<AnalyzerSettings>& block, const std::string& projectDir) {
  if (!block || !block->SourceTreeRoot) return;
  SourceTreeRoot& root = *block->SourceTreeRoot;
  // A non-empty path wins over use-project-directory, which only fills an empty or missing path.
  if (root.Path.value_or("").empty() && root.UseProjectDir.value_or(false)) {
    root.Path = std::string(TrimSpace(projectDir));
  }
  // Afterwards Path is always set, possibly empty, and the flag is gone; ResolveRelativePaths
  // later drops an empty root.
  if (!root.Path) root.Path = "";
  root.UseProjectDir.reset();
}

template <typename T>
void inherit(std::optional<T>& golang, const std::optional<T>& all) {
  if (!golang) golang = all;
}

void foldArray(std::optional<SliceWithMergeTypeChoise>& golang,
               const std::optional<SliceWithMergeTypeChoise>& all) {
  if (!golang) {
    golang = all;
    return;
  }
  // Only a Golang list that appends onto an existing all list is combined; otherwise Golang's own
  // list shadows all.
  if (!all || golang->Override || !golang->Append) return;
  // All's entries go first. All appending [a] with Golang appending [b] gives Append [a, b], while
  // all overriding with [x] gives Override [x, b], so the result still extends weaker levels only
  // when all did.
  std::vector<std::string> combined = all->Entries();
  combined.insert(combined.end(), golang->Append->begin(), golang->Append->end());
  SliceWithMergeTypeChoise folded;
  if (all->Append && !all->Override) {
    folded.Append = std::move(combined);
  } else {
    folded.Override = std::move(combined);
  }
  golang = std::move(folded);
}

void foldSourceTreeRoot(std::optional<SourceTreeRoot>& golang,
                        const std::optional<SourceTreeRoot>& all) {
  if (!golang) {
    golang = all;
    return;
  }
  if (all) {
    inherit(golang->Path, all->Path);
    inherit(golang->UseProjectDir, all->UseProjectDir);
  }
}

std::string resolvedEntry(std::string_view entry, const std::string& base) {
  std::string_view trimmed = TrimSpace(entry);
  // Relative entries are tied to this level's base now, before levels from other files are merged.
  if (pathutil::IsAbsPath(trimmed)) return std::string(trimmed);
  return pathutil::JoinPath(base, trimmed);
}

void resolveList(std::optional<std::vector<std::string>>& list, const std::string& base) {
  if (!list) return;
  for (auto& entry : *list) entry = resolvedEntry(entry, base);
}

// resolvePathEntry rewrites "mode=pattern" with a pattern made absolute,
// unless the pattern starts with a wildcard; an entry of another shape stays.
std::string resolvePathEntry(const std::string& entry, const std::string& base) {
  // Entries without exactly one '=', like 'a=b=c', stay as written.
  if (validation::CountOf(entry, '=') != 1) return entry;
  const size_t eq = entry.find('=');
  std::string_view mode = TrimSpace(std::string_view(entry).substr(0, eq));
  std::string_view pattern = TrimSpace(std::string_view(entry).substr(eq + 1));
  const bool keep =
      !pattern.empty() && (pattern[0] == '*' || pattern[0] == '?' || pattern[0] == '/');
  std::string resolved = keep ? std::string(pattern) : pathutil::JoinPath(base, pattern);
  return std::string(mode) + "=" + resolved;
}

std::string baseDirectory(const ConfigModel& model, const LevelSource& source) {
  const std::string fileDir = source.fileDir.empty() ? "." : source.fileDir;
  const auto& configured = model.CommonSettings.WorkingDirectory;
  std::string_view workingDir = configured ? TrimSpace(*configured) : std::string_view();
  // An absolute working-directory is cleaned and used; a relative one is joined onto the file
  // directory ('.' when fileDir is empty).
  if (workingDir.empty()) return fileDir;
  if (pathutil::IsAbsPath(workingDir)) return pathutil::CleanPath(workingDir);
  return pathutil::JoinPath(fileDir, workingDir);
}

}  // namespace

void FoldAllIntoGolang(AnalyzersSettings& analyzers) {
  if (!analyzers.All) return;
  if (!analyzers.Golang) {
    // The reset is needed because a moved-from optional still holds a value.
    analyzers.Golang = std::move(analyzers.All);
    analyzers.All.reset();
    return;
  }
  AnalyzerSettings& golang = *analyzers.Golang;
  const AnalyzerSettings& all = *analyzers.All;
  foldArray(golang.Rules, all.Rules);
  foldArray(golang.AnalysisPaths, all.AnalysisPaths);
  foldArray(golang.SuppressFiles, all.SuppressFiles);
  foldArray(golang.Fails, all.Fails);
  foldArray(golang.AnnotationFiles, all.AnnotationFiles);
  foldSourceTreeRoot(golang.SourceTreeRoot, all.SourceTreeRoot);
  inherit(golang.AnalysisThreads, all.AnalysisThreads);
  inherit(golang.NoNoise, all.NoNoise);
  inherit(golang.SecurityRelatedIssues, all.SecurityRelatedIssues);
  inherit(golang.KeepIntermediateFiles, all.KeepIntermediateFiles);
  inherit(golang.AnalysisTimeout, all.AnalysisTimeout);
  // All is empty on every return, so MergeLevel reads only Golang.
  analyzers.All.reset();
}

void ResolveRelativePaths(AnalyzerSettings& golang, const std::string& base) {
  if (golang.SourceTreeRoot) {
    const auto& configured = golang.SourceTreeRoot->Path;
    std::string_view path = configured ? TrimSpace(*configured) : std::string_view();
    if (path.empty()) {
      // An empty root is "not set", so it never clears a root of a weaker level.
      golang.SourceTreeRoot.reset();
    } else {
      golang.SourceTreeRoot->Path = resolvedEntry(path, base);
    }
  }
  // Suppress and annotation files are plain paths; Rules and Fails hold rule identities and are
  // not resolved.
  for (auto* setting : {&golang.SuppressFiles, &golang.AnnotationFiles}) {
    if (!*setting) continue;
    resolveList((*setting)->Append, base);
    resolveList((*setting)->Override, base);
  }
  if (golang.AnalysisPaths) {
    for (auto* list : {&golang.AnalysisPaths->Append, &golang.AnalysisPaths->Override}) {
      if (!*list) continue;
      for (auto& entry : **list) entry = resolvePathEntry(entry, base);
    }
  }
}

PreprocessedLevel PreprocessModel(ConfigModel model, const toml::table& tree,
                                  const LevelSource& source, const std::string& projectDir) {
  PreprocessedLevel result;
  // Validation sees the model as decoded; its errors travel with the model instead of stopping
  // preprocessing.
  result.errors = validateLevel(model, tree, source);
  settleSourceTreeRoot(model.Analyzers.All, projectDir);
  settleSourceTreeRoot(model.Analyzers.Golang, projectDir);
  FoldAllIntoGolang(model.Analyzers);
  if (model.Analyzers.Golang)
    ResolveRelativePaths(*model.Analyzers.Golang, baseDirectory(model, source));
  result.model = std::move(model);
  return result;
}

PreprocessedLevel PreprocessLevel(toml::table tree, const LevelSource& source,
                                  const std::string& projectDir) {
  PruneEmptyTables(tree);
  DecodedModel decoded = DecodeConfigModel(tree);
  // A decoding failure gives an empty model and one processing error naming the level and path;
  // nothing is validated.
  if (decoded.error != nullptr) {
    return {ConfigModel{},
            {analyzerErrors::NewKindError(ErrorKind::ConfigProcessingError, "", decoded.error,
                                          {{"config level", std::string(source.level)},
                                           {"config path", source.configPath}})}};
  }
  return PreprocessModel(std::move(decoded.model), tree, source, projectDir);
}

}  // namespace quarlo::config
