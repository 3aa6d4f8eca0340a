/*
 * Lays one settings level over the values already gathered from weaker levels, in place.
 * MergeLevel overlays the common scalars and, only when the level has a Golang block, merges that
 * block field by field. Scalars go through overlay, the source-tree root merges key by key, and
 * each array goes through mergeArray, which concatenates only when the level appends.
 */
#include "analyzer/config/merge.h"

namespace quarlo::config {
namespace {

template <typename T>
void overlay(std::optional<T>& accumulated, const std::optional<T>& level) {
  // An unset key keeps the weaker value; a set one replaces it whole.
  if (level) accumulated = level;
}

void mergeArray(std::optional<SliceWithMergeTypeChoise>& accumulated,
                const std::optional<SliceWithMergeTypeChoise>& level) {
  if (!level) return;
  std::vector<std::string> merged = level->Entries();
  // E.g. accumulated [a, b] plus a level appending [c] gives [a, b, c]; a level with an Override
  // list keeps only its own entries.
  if (accumulated && !level->Override && level->Append) {
    merged = accumulated->Entries();
    merged.insert(merged.end(), level->Append->begin(), level->Append->end());
  }
  // Accumulated is replaced by a freshly built value holding merged, with its other two members
  // empty and false, whatever shape it had before.
  accumulated = SliceWithMergeTypeChoise{std::move(merged), std::nullopt, false};
}

void mergeSourceTreeRoot(std::optional<SourceTreeRoot>& accumulated,
                         const std::optional<SourceTreeRoot>& level) {
  if (!level) return;
  if (!accumulated) {
    accumulated = level;
    return;
  }
  overlay(accumulated->Path, level->Path);
  overlay(accumulated->UseProjectDir, level->UseProjectDir);
}

void mergeAnalyzer(AnalyzerSettings& accumulated, const AnalyzerSettings& level) {
  mergeArray(accumulated.Rules, level.Rules);
  mergeArray(accumulated.AnalysisPaths, level.AnalysisPaths);
  mergeArray(accumulated.SuppressFiles, level.SuppressFiles);
  mergeArray(accumulated.Fails, level.Fails);
  mergeArray(accumulated.AnnotationFiles, level.AnnotationFiles);
  mergeSourceTreeRoot(accumulated.SourceTreeRoot, level.SourceTreeRoot);
  overlay(accumulated.AnalysisThreads, level.AnalysisThreads);
  overlay(accumulated.NoNoise, level.NoNoise);
  overlay(accumulated.SecurityRelatedIssues, level.SecurityRelatedIssues);
  overlay(accumulated.KeepIntermediateFiles, level.KeepIntermediateFiles);
  overlay(accumulated.AnalysisTimeout, level.AnalysisTimeout);
}

}  // namespace

void MergeLevel(ConfigModel& accumulated, const ConfigModel& level) {
  CommonSettings& common = accumulated.CommonSettings;
  overlay(common.Version, level.CommonSettings.Version);
  overlay(common.IgnoreUserSettings, level.CommonSettings.IgnoreUserSettings);
  overlay(common.WorkingDirectory, level.CommonSettings.WorkingDirectory);
  overlay(common.CheckForNewVersion, level.CommonSettings.CheckForNewVersion);
  // Only the Golang block is read; PreprocessModel has already folded Analyzers.All into it and
  // reset All.
  if (!level.Analyzers.Golang) return;
  if (!accumulated.Analyzers.Golang) accumulated.Analyzers.Golang = AnalyzerSettings{};
  mergeAnalyzer(*accumulated.Analyzers.Golang, *level.Analyzers.Golang);
}

}  // namespace quarlo::config
