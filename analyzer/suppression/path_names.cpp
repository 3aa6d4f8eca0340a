/*
 * Splits slash-separated paths into their last element and that element's extension, returning
 * views into the input or fixed literals without copying.
 */
#include "analyzer/suppression/path_names.h"

namespace quarlo::suppression {

std::string_view BaseName(std::string_view path) {
  if (path.empty()) return ".";
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  if (path.empty()) return "/";
  size_t slash = path.rfind('/');
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  return path;
}

std::string_view Extension(std::string_view path) {
  // Scanning back from the end stops at the first slash, so "dir.v2/Makefile" has no extension.
  for (size_t i = path.size(); i > 0; --i) {
    char c = path[i - 1];
    if (c == '/') break;
    if (c == '.') return path.substr(i - 1);
  }
  return {};
}

}  // namespace quarlo::suppression
