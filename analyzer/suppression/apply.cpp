/*
 * Applies suppression files to warnings. Each file is read and its entries are looked up in an
 * index from warning key to the positions of the warnings with that key; matched warnings are
 * either tagged with the file's path or flagged and dropped together at the end, so the indices
 * stay valid while files are applied. Diagnostics skip files that give no content, while JSON
 * warnings stop at the first read error.
 */
#include "analyzer/suppression/apply.h"

#include <functional>
#include <memory>
#include <utility>

#include "analyzer/suppression/reader.h"
#include "analyzer/suppression/warning_keys.h"

namespace quarlo::suppression {
namespace {

// forEachMatch calls match with the index of every warning of byKey that an
// entry of file lists, entry by entry in file order.
void forEachMatch(const WarningsByKey& byKey, const SuppressionFile& file,
                  const std::function<void(size_t)>& match) {
  for (const SuppressedWarning& entry : file.warnings) {
    auto found = byKey.find(entry);
    if (found == byKey.end()) continue;
    // A key can map to several warnings, and every one of them is passed to match.
    for (size_t index : found->second) match(index);
  }
}

// keepUnmarked removes the elements of list whose flag in removed is set.
template <typename T>
void keepUnmarked(std::vector<T>& list, const std::vector<bool>& removed) {
  // Compacts in place and keeps order: flags {false, true, false} over {a, b, c} leave {a, c}.
  size_t kept = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (removed[i]) continue;
    if (kept != i) list[kept] = std::move(list[i]);
    ++kept;
  }
  list.resize(kept);
}

}  // namespace

void FilterOrMarkDiags(std::vector<analysis::Diagnostic>& diagnostics,
                       const std::vector<std::string>& suppressFiles,
                       bool markingInsteadFiltering) {
  // Without diagnostics or suppression files nothing is read and the list stays as it is.
  if (diagnostics.empty() || suppressFiles.empty()) return;
  WarningsByKey byKey = diagsToSuppressedWarnings(diagnostics);
  std::vector<bool> removed(diagnostics.size(), false);
  for (const std::string& path : suppressFiles) {
    ReadResult read = readSuppressionFile(path);
    if (read.file == nullptr) continue;
    forEachMatch(byKey, *read.file, [&](size_t index) {
      if (markingInsteadFiltering) {
        // A diagnostic listed by two files receives both paths, in the order of suppressFiles.
        diagnostics[index].SuppressedBy.push_back(path);
      } else {
        removed[index] = true;
      }
    });
  }
  if (!markingInsteadFiltering) keepUnmarked(diagnostics, removed);
}

analyzerErrors::SuppressionError filterJsonWarnings(std::vector<report::JsonWarning>& warnings,
                                                    const std::vector<std::string>& suppressFiles) {
  std::vector<std::shared_ptr<const SuppressionFile>> files;
  for (const std::string& path : suppressFiles) {
    ReadResult read = readSuppressionFile(path);
    // All files are read before any warning is touched, so a read error returns with warnings
    // unchanged.
    if (read.error != nullptr) return read.error;
    files.push_back(std::move(read.file));
  }
  WarningsByKey byKey = jsonWarningsToSuppressedWarnings(warnings).byKey;
  std::vector<bool> removed(warnings.size(), false);
  for (const auto& file : files) {
    forEachMatch(byKey, *file, [&](size_t index) { removed[index] = true; });
  }
  keepUnmarked(warnings, removed);
  return nullptr;
}

}  // namespace quarlo::suppression
