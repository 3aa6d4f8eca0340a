/*
 * Builds the reading-order list of a report's warnings and the counts over it. Each warning gets a
 * level class, plus the path, line and column of its first position, with the path made relative
 * to the working directory where possible. The list is then stable-sorted by path, line and
 * column. CountWarnings tallies a finished list by class and by code. The entries point into the
 * report's warnings vector, so that vector must stay unchanged while the list is used.
 */
#include "analyzer/convert/listing.h"

#include <algorithm>
#include <utility>

#include "analyzer/rules/descriptions.h"

namespace quarlo::convert {

LevelClass ClassifyLevel(const report::JsonWarning& warning) {
  // Fail records are recognised before the switch, so a fail record is kFailure whatever its level
  // field holds.
  if (rules::IsFailRecord(warning.code)) return LevelClass::kFailure;
  switch (warning.level) {
    case 1:
      return LevelClass::kLevel1;
    case 2:
      return LevelClass::kLevel2;
    case 3:
      return LevelClass::kLevel3;
    default:
      return LevelClass::kOtherLevel;
  }
}

std::string ShownPath(std::string_view file, std::string_view workingDir) {
  // A relative path, or an unknown working directory, cannot be related to it, so the path is
  // returned as given.
  if (workingDir.empty() || !file.starts_with('/')) return std::string(file);
  if (file == workingDir) return ".";
  std::string prefix(workingDir);
  // Appending the slash keeps a sibling out: with "/w" the prefix is "/w/", which "/wx/a.go" does
  // not start with. With workingDir "/" the prefix stays "/", so "/a.go" becomes "a.go".
  if (!prefix.ends_with('/')) prefix += '/';
  // A file equal to the prefix itself, such as "/w/" for "/w", would leave an empty remainder, so
  // it is returned unchanged.
  if (!file.starts_with(prefix) || file.size() == prefix.size()) return std::string(file);
  return std::string(file.substr(prefix.size()));
}

std::vector<ListedWarning> ListWarnings(const report::JsonReport& report,
                                        std::string_view workingDir) {
  std::vector<ListedWarning> listed;
  if (!report.warnings) return listed;
  listed.reserve(report.warnings->size());
  for (const report::JsonWarning& warning : *report.warnings) {
    ListedWarning entry;
    entry.warning = &warning;
    entry.level = ClassifyLevel(warning);
    // A warning without positions keeps an empty file and line and column 0, so it sorts before
    // every warning that has a file.
    if (warning.positions && !warning.positions->empty()) {
      const report::JsonWarningPosition& first = warning.positions->front();
      entry.file = ShownPath(first.file, workingDir);
      entry.line = first.line;
      entry.column = first.column;
    }
    listed.push_back(std::move(entry));
  }
  std::stable_sort(listed.begin(), listed.end(),
                   [](const ListedWarning& a, const ListedWarning& b) {
                     if (a.file != b.file) return a.file < b.file;
                     if (a.line != b.line) return a.line < b.line;
                     return a.column < b.column;
                   });
  return listed;
}

Counts CountWarnings(const std::vector<ListedWarning>& listed) {
  Counts counts;
  counts.total = listed.size();
  for (const ListedWarning& entry : listed) {
    // Both maps are std::map, so a class or code gets an entry only when some warning has it. An
    // absent key means zero. entry.warning must be non-null, as ListWarnings always sets it.
    ++counts.byLevel[entry.level];
    ++counts.byRule[entry.warning->code];
  }
  return counts;
}

}  // namespace quarlo::convert
