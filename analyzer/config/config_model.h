// ConfigModel: the settings of one configuration level, every field optional
// (absent means that the level does not set it).
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarlo::config {

// The level names used in the "config level" detail of settings errors.
inline constexpr std::string_view kDefaultLevel = "default";
inline constexpr std::string_view kUserLevel = "user";
inline constexpr std::string_view kProjectLevel = "project";
inline constexpr std::string_view kExplicitLevel = "CLI";

// SliceWithMergeTypeChoise is an array setting: a list that either replaces
// the inherited one (Override) or is added to its end (Append).
struct SliceWithMergeTypeChoise {
  std::optional<std::vector<std::string>> Override;
  std::optional<std::vector<std::string>> Append;
  bool WasImplicityConverted = false;  // the file held a plain array

  // Entries returns the override list, else the append list, else nothing.
  const std::vector<std::string>& Entries() const;
};

// SourceTreeRoot is the `source-tree-root` table of a level.
struct SourceTreeRoot {
  std::optional<std::string> Path;
  std::optional<bool> UseProjectDir;
};

// AnalyzerSettings holds the keys of `[analyzers.all]` and `[analyzers.golang]`.
struct AnalyzerSettings {
  std::optional<SliceWithMergeTypeChoise> Rules;
  std::optional<SliceWithMergeTypeChoise> AnalysisPaths;
  std::optional<SliceWithMergeTypeChoise> SuppressFiles;
  std::optional<SliceWithMergeTypeChoise> Fails;
  std::optional<SliceWithMergeTypeChoise> AnnotationFiles;
  std::optional<config::SourceTreeRoot> SourceTreeRoot;
  std::optional<int> AnalysisThreads;
  std::optional<bool> NoNoise;
  std::optional<bool> SecurityRelatedIssues;
  std::optional<bool> KeepIntermediateFiles;
  std::optional<std::chrono::nanoseconds> AnalysisTimeout;
};

// CommonSettings holds the top-level keys of a settings file.
struct CommonSettings {
  std::optional<int64_t> Version;
  std::optional<bool> IgnoreUserSettings;
  std::optional<std::string> WorkingDirectory;
  std::optional<bool> CheckForNewVersion;
};

// AnalyzersSettings is the `[analyzers]` table: the settings for every
// analyzer and those for this one.
struct AnalyzersSettings {
  std::optional<AnalyzerSettings> All;
  std::optional<AnalyzerSettings> Golang;
};

// ConfigModel is one configuration level.
struct ConfigModel {
  config::CommonSettings CommonSettings;
  AnalyzersSettings Analyzers;
};

// DefaultConfigModel returns the built-in default level.
ConfigModel DefaultConfigModel();

}  // namespace quarlo::config
