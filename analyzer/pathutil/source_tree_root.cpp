/*
 * Rewrites report paths relative to a source-tree root. Both paths have backslashes turned into
 * slashes, are cleaned, split into components and compared from the front. The result is the
 * marker, then one ".." for each root component left over, then the path's remaining components.
 * The first component is compared without letter case, and every component is compared with
 * surrounding spaces trimmed.
 */
#include "analyzer/pathutil/source_tree_root.h"

#include <algorithm>
#include <vector>

#include "analyzer/pathutil/clean.h"
#include "analyzer/pathutil/text.h"

namespace quarlo::pathutil {
namespace {

std::string normalizeSlashPath(std::string_view path) {
  std::string text(path);
  std::replace(text.begin(), text.end(), '\\', '/');
  return ReplaceAll(CleanPath(text), "//", "/");
}

std::vector<std::string_view> splitComponents(std::string_view path) {
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  return SplitAll(path, '/');
}

bool equalFold(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// commonPrefixLength counts the leading components that match. The first pair
// ignores letter case so that drive letters written differently still match.
size_t commonPrefixLength(const std::vector<std::string_view>& root,
                          const std::vector<std::string_view>& path) {
  size_t count = 0;
  while (count < root.size() && count < path.size()) {
    std::string_view a = TrimSpace(root[count]);
    std::string_view b = TrimSpace(path[count]);
    if (count == 0 ? !equalFold(a, b) : a != b) break;
    ++count;
  }
  return count;
}

}  // namespace

std::string ApplySourceTreeRoot(std::string_view fullPath, std::string_view sourceTreeRoot) {
  // A path that already starts with the marker is returned as is, so applying this twice changes
  // nothing.
  if (fullPath.empty() || sourceTreeRoot.empty() || fullPath.starts_with(kSourceTreeRootMarker)) {
    return std::string(fullPath);
  }
  const std::string root = normalizeSlashPath(sourceTreeRoot);
  const std::string path = normalizeSlashPath(fullPath);
  // Equal normalised paths give the marker with a trailing slash: "|?|/".
  if (root == path) return std::string(kSourceTreeRootMarker) + "/";

  const auto rootParts = splitComponents(root);
  const auto pathParts = splitComponents(path);
  // For root "/home/u/proj" and path "/home/u/other/b.go", the shared components are "", "home"
  // and "u", so common is 3.
  const size_t common = commonPrefixLength(rootParts, pathParts);
  // A relative path never matches the empty first component of an absolute root, so it comes back
  // unchanged.
  if (common == 0) return std::string(fullPath);

  std::string out(kSourceTreeRootMarker);
  // Continuing the example, the leftover "proj" adds one "/..", and "/other/b.go" follows it.
  for (size_t i = common; i < rootParts.size(); ++i) out += "/..";
  for (size_t i = common; i < pathParts.size(); ++i) {
    out += '/';
    out += TrimSpace(pathParts[i]);
  }
  // After cleaning, only the root path "/" ends with a slash.
  if (path.ends_with('/')) out += '/';
  return out;
}

}  // namespace quarlo::pathutil
