// The generated-file test (ast.IsGenerated).
#include <string_view>

#include "gomodel/ast/ast.h"

namespace quarlo::gomodel::ast {

// A line is "// Code generated " followed by anything and ending in
// " DO NOT EDIT.".
bool IsGeneratedComment(std::string_view text) {
  constexpr std::string_view kPrefix = "// Code generated ";
  constexpr std::string_view kSuffix = " DO NOT EDIT.";
  if (text.find(kPrefix) == std::string_view::npos) return false;
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    std::string_view line = text.substr(start, nl - start);
    if (line.starts_with(kPrefix)) {
      std::string_view rest = line.substr(kPrefix.size());
      if (rest.ends_with(kSuffix)) return true;
    }
    if (nl == std::string_view::npos) return false;
    start = nl + 1;
  }
}

bool IsGenerated(const File& file) {
  for (const CommentGroup* group : file.Comments) {
    if (group == nullptr) continue;
    for (const Comment* comment : group->List) {
      if (comment == nullptr) continue;
      if (comment->Pos() > file.Package) break;
      if (IsGeneratedComment(comment->Text)) return true;
    }
  }
  return false;
}

}  // namespace quarlo::gomodel::ast
