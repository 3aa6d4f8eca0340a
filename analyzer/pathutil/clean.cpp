/*
 * Lexical path handling that looks only at '/' separators. CleanPath splits the path, drops empty
 * and "." elements, lets ".." cancel a kept element, and rebuilds the path. JoinPath and IsAbsPath
 * build on that same slash-only view.
 */
#include "analyzer/pathutil/clean.h"

#include <vector>

namespace quarlo::pathutil {
std::string CleanPath(std::string_view path) {
  if (path.empty()) return ".";
  const bool rooted = path.front() == '/';
  std::vector<std::string_view> kept;
  // Leading ".." elements of a relative path cannot be cancelled and stay.
  size_t fixedDots = 0;
  size_t start = 0;
  // The `<=` bound makes sure the text after the last slash is read too, even when it is empty.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view elem = path.substr(start, end - start);
    start = end + 1;
    if (elem.empty() || elem == ".") continue;
    if (elem != "..") {
      kept.push_back(elem);
    } else if (kept.size() > fixedDots) {
      kept.pop_back();
    } else if (!rooted) {
      kept.push_back(elem);
      ++fixedDots;
    }
  }
  std::string out = rooted ? "/" : "";
  for (size_t i = 0; i < kept.size(); ++i) {
    if (i > 0) out += '/';
    out += kept[i];
  }
  return out.empty() ? "." : out;
}

std::string JoinPath(std::string_view base, std::string_view elem) {
  if (base.empty() && elem.empty()) return "";
  if (base.empty()) return CleanPath(elem);
  if (elem.empty()) return CleanPath(base);
  std::string joined(base);
  joined += '/';
  joined += elem;
  return CleanPath(joined);
}

bool IsAbsPath(std::string_view path) { return !path.empty() && path.front() == '/'; }

}  // namespace quarlo::pathutil
