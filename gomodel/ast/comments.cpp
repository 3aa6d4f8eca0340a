// The text of comment groups (ast.CommentGroup.Text).
#include <string>
#include <string_view>
#include <vector>

#include "gomodel/ast/ast.h"

namespace quarlo::gomodel::ast {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Drops trailing space, tab, newline and carriage return, so a CRLF line loses its \r. Other
// trailing characters are kept.
std::string_view stripTrailingSpace(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && isSpace(s[n - 1])) --n;
  return s.substr(0, n);
}

bool isLowerOrDigit(char c) { return ('a' <= c && c <= 'z') || ('0' <= c && c <= '9'); }

// isDirective reports whether the text after "//" is a directive such as
// "line ...", "extern ...", "export ..." or "go:noinline".
bool isDirective(std::string_view c) {
  if (c.starts_with("line ") || c.starts_with("extern ") || c.starts_with("export ")) {
    return true;
  }
  size_t colon = c.find(':');
  // The colon form needs at least one character before the colon and at least one after it.
  if (colon == std::string_view::npos || colon == 0 || colon + 1 >= c.size()) return false;
  // Every byte before the colon and the one right after it must be a-z or 0-9. "go:noinline"
  // passes on g, o and n, while "Go:x" and "go: x" fail.
  for (size_t i = 0; i <= colon + 1; ++i) {
    if (i != colon && !isLowerOrDigit(c[i])) return false;
  }
  return true;
}

// appendCommentLines adds the lines of one comment, markers removed, to lines.
void appendCommentLines(std::string_view c, std::vector<std::string_view>& lines) {
  // The marker and one following space are dropped. When text follows // directly and is a
  // directive, the whole comment is skipped, while "// go:x" with its space is kept as text.
  if (c.size() >= 2 && c[1] == '/') {
    c.remove_prefix(2);
    if (!c.empty() && c[0] == ' ') {
      c.remove_prefix(1);
    } else if (!c.empty() && isDirective(c)) {
      return;
    }
  } else if (c.size() >= 4 && c[1] == '*') {
    // A block comment keeps everything between the markers, interior newlines included; four
    // characters is the shortest such comment.
    c = c.substr(2, c.size() - 4);
  }
  size_t start = 0;
  while (true) {
    // When nl is npos, nl - start wraps to a huge count that substr clamps to the rest of c, so
    // the last line needs no special case.
    size_t nl = c.find('\n', start);
    lines.push_back(stripTrailingSpace(c.substr(start, nl - start)));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
}

}  // namespace

std::string CommentGroup::Text() const {
  std::vector<std::string_view> lines;
  for (const Comment* c : List) {
    if (c != nullptr) appendCommentLines(c->Text, lines);
  }
  // Drop leading blank lines and fold runs of blank lines into one.
  size_t n = 0;
  for (std::string_view line : lines) {
    // Lines are compacted in place: a blank line is kept only when the last kept line is not
    // blank. ["", "a", "", "", "b"] becomes ["a", "", "b"].
    if (!line.empty() || (n > 0 && !lines[n - 1].empty())) lines[n++] = line;
  }
  lines.resize(n);
  // A blank line is appended unless the text is empty or already ends blank, so joining ends the
  // text with exactly one newline: ["a", "b"] yields "a\nb\n".
  if (n > 0 && !lines[n - 1].empty()) lines.push_back({});
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}

// A field without names, such as an embedded type or an unnamed parameter, counts as one, and so
// does a null entry.
int FieldList::NumFields() const {
  int n = 0;
  for (const Field* f : List) {
    int names = f != nullptr ? static_cast<int>(f->Names.size()) : 0;
    n += names == 0 ? 1 : names;
  }
  return n;
}

bool Ident::IsExported() const { return ast::IsExported(Name); }

bool IsExported(std::string_view name) { return token::IsExported(name); }

const Expr* Unparen(const Expr* e) {
  while (const auto* paren = As<ParenExpr>(e)) e = paren->X;
  return e;
}

}  // namespace quarlo::gomodel::ast
