#include "analyzer/cache/go_imports.h"

namespace quarlo::cache {
namespace {

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// importScanner walks the head of a Go file token by token. Newlines matter
// only as statement ends, which the declarations it reads do not need: a
// newline and a semicolon are both skipped as separators.
class importScanner {
 public:
  explicit importScanner(std::string_view src) : src_(src) {}

  GoFileImports Scan() {
    if (!keyword("package") || identifier().empty()) return malformed();
    while (keyword("import")) {
      if (punct('(')) {
        while (!punct(')')) {
          if (!spec()) return malformed();
        }
      } else if (!spec()) {
        return malformed();
      }
    }
    if (!skipSpace()) return malformed();  // a comment that never ends
    return std::move(out_);
  }

 private:
  GoFileImports malformed() {
    out_.Malformed = true;
    return std::move(out_);
  }

  // skipSpace skips blanks, separators and comments; false on an
  // unterminated comment.
  bool skipSpace() {
    while (at_ < src_.size()) {
      char c = src_[at_];
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ';') {
        ++at_;
      } else if (src_.substr(at_, 2) == "//") {
        size_t end = src_.find('\n', at_);
        at_ = end == std::string_view::npos ? src_.size() : end;
      } else if (src_.substr(at_, 2) == "/*") {
        size_t end = src_.find("*/", at_ + 2);
        if (end == std::string_view::npos) return false;
        at_ = end + 2;
      } else {
        break;
      }
    }
    return true;
  }

  std::string_view identifier() {
    if (!skipSpace() || at_ >= src_.size() || !isLetter(src_[at_])) return {};
    size_t start = at_;
    while (at_ < src_.size() && (isLetter(src_[at_]) || isDigit(src_[at_]))) ++at_;
    return src_.substr(start, at_ - start);
  }

  bool keyword(std::string_view word) {
    size_t saved = at_;
    if (identifier() == word) return true;
    at_ = saved;
    return false;
  }

  bool punct(char c) {
    if (!skipSpace() || at_ >= src_.size() || src_[at_] != c) return false;
    ++at_;
    return true;
  }

  // spec reads one import spec: an optional name, ".", or "_", then the path.
  bool spec() {
    if (!punct('.')) identifier();
    if (!skipSpace() || at_ >= src_.size()) return false;
    char quote = src_[at_];
    if (quote != '"' && quote != '`') return false;
    size_t end = src_.find(quote, at_ + 1);
    if (end == std::string_view::npos) return false;
    std::string_view path = src_.substr(at_ + 1, end - at_ - 1);
    if (path.find('\n') != std::string_view::npos) return false;
    if (quote == '"' && path.find('\\') != std::string_view::npos) return false;
    at_ = end + 1;
    if (path == "C") out_.Cgo = true;
    out_.Paths.emplace_back(path);
    return true;
  }

  std::string_view src_;
  size_t at_ = 0;
  GoFileImports out_;
};

}  // namespace

GoFileImports ScanGoImports(std::string_view src) {
  std::string_view text = src;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte order mark
  GoFileImports found = importScanner(text).Scan();
  found.Embeds = src.find("//go:embed") != std::string_view::npos;
  return found;
}

}  // namespace quarlo::cache
