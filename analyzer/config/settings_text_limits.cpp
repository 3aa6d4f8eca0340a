#include "analyzer/config/settings_text_limits.h"

#include <vector>

namespace quarlo::config {
namespace {

// expectation is what the scanner looks for next, much as the parser would.
enum class expectation { key, headerKey, value, afterValue, endOfLine };

// container is an array or an inline table that is still open, with the
// depth of the node it makes.
struct container {
  bool isArray = false;
  size_t depth = 0;
};

// shapeScanner follows just enough of the grammar to know, at every key part
// and bracket, how deep in the tree the parser would be. Brackets that cannot
// open anything where they stand are ignored: the parser refuses them anyway.
class shapeScanner {
 public:
  explicit shapeScanner(std::string_view text) : text_(text) {}

  std::optional<TextLimitViolation> scan() {
    // The parser drops a byte-order mark; read as a word it would hide a
    // header on the first line.
    if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
    while (pos_ < text_.size() && !violation_) step();
    return violation_;
  }

 private:
  void step() {
    const char c = text_[pos_];
    switch (c) {
      case '\n':
        ++pos_;
        ++line_;
        if (open_.empty()) startKey(tableDepth_);
        return;
      case ' ':
      case '\t':
      case '\r':
      case '.':  // a key's parts are counted as they come, not its dots
        ++pos_;
        return;
      case '#':
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
        return;
      case '"':
      case '\'':
        skipString(c);
        atom();
        return;
      case '[':
        ++pos_;
        openBracket();
        return;
      case ']':
        ++pos_;
        closeBracket();
        return;
      case '{':
        ++pos_;
        openBrace();
        return;
      case '}':
        ++pos_;
        closeBrace();
        return;
      case ',':
        ++pos_;
        comma();
        return;
      case '=':
        ++pos_;
        if (expect_ == expectation::key) {
          valueDepth_ = keyBase_ + parts_;
          expect_ = expectation::value;
        }
        return;
      default:
        skipBare();
        atom();
        return;
    }
  }

  // atom is a bare word or a string: a key part, a scalar value, or noise.
  void atom() {
    if (expect_ == expectation::key || expect_ == expectation::headerKey) {
      ++parts_;
      if (parts_ > kMaxKeyParts) {
        fail("the key has more than " + std::to_string(kMaxKeyParts) + " parts");
      } else {
        checkDepth(keyBase_ + parts_);
      }
    } else if (expect_ == expectation::value) {
      expect_ = expectation::afterValue;
    }
  }

  void openBracket() {
    if (expect_ == expectation::key && open_.empty() && parts_ == 0) {
      arrayHeader_ = pos_ < text_.size() && text_[pos_] == '[';
      if (arrayHeader_) ++pos_;
      expect_ = expectation::headerKey;
      keyBase_ = 0;
      parts_ = 0;
    } else if (expect_ == expectation::value) {
      open_.push_back({true, valueDepth_});
      ++valueDepth_;
      checkDepth(valueDepth_);
    }
  }

  void closeBracket() {
    if (expect_ == expectation::headerKey) {
      if (arrayHeader_ && pos_ < text_.size() && text_[pos_] == ']') ++pos_;
      // The tables of an array of tables sit one level below the array.
      tableDepth_ = parts_ + (arrayHeader_ ? 1 : 0);
      checkDepth(tableDepth_);
      expect_ = expectation::endOfLine;
    } else if (!open_.empty() && open_.back().isArray) {
      open_.pop_back();
      expect_ = expectation::afterValue;
    }
  }

  void openBrace() {
    if (expect_ != expectation::value) return;
    open_.push_back({false, valueDepth_});
    startKey(valueDepth_);
  }

  void closeBrace() {
    if (open_.empty() || open_.back().isArray) return;
    open_.pop_back();
    expect_ = expectation::afterValue;
  }

  void comma() {
    if (open_.empty()) return;
    const container& top = open_.back();
    if (top.isArray) {
      expect_ = expectation::value;
      valueDepth_ = top.depth + 1;
    } else {
      startKey(top.depth);
    }
  }

  void startKey(size_t base) {
    expect_ = expectation::key;
    keyBase_ = base;
    parts_ = 0;
  }

  void skipBare() {
    static constexpr std::string_view kStops = " \t\r\n#\"'[]{},=.";
    while (pos_ < text_.size() && kStops.find(text_[pos_]) == std::string_view::npos) ++pos_;
  }

  // skipString moves past a basic or literal string, single- or multi-line.
  // An unterminated single-line string ends at the line break, so that one
  // stray quote cannot hide the rest of the text from the scan.
  void skipString(char quote) {
    const std::string_view triple = quote == '"' ? R"(""")" : "'''";
    const bool multiLine = text_.substr(pos_, 3) == triple;
    const bool escapes = quote == '"';
    pos_ += multiLine ? 3 : 1;
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '\n') {
        if (!multiLine) return;
        ++line_;
      } else if (escapes && c == '\\' && pos_ + 1 < text_.size()) {
        if (text_[pos_ + 1] == '\n') {
          if (!multiLine) return;
          ++line_;
        }
        pos_ += 2;
        continue;
      } else if (c == quote && !multiLine) {
        ++pos_;
        return;
      } else if (c == quote && text_.substr(pos_, 3) == triple) {
        pos_ += 3;
        // Up to two more quotes still belong to the content.
        for (int i = 0; i < 2 && pos_ < text_.size() && text_[pos_] == quote; ++i) ++pos_;
        return;
      }
      ++pos_;
    }
  }

  void checkDepth(size_t depth) {
    if (depth > kMaxNestingDepth) {
      fail("tables and arrays nest more than " + std::to_string(kMaxNestingDepth) + " levels deep");
    }
  }

  void fail(std::string reason) { violation_ = TextLimitViolation{line_, std::move(reason)}; }

  std::string_view text_;
  size_t pos_ = 0;
  size_t line_ = 1;
  expectation expect_ = expectation::key;
  size_t parts_ = 0;       // parts of the key being read
  size_t keyBase_ = 0;     // depth of the table that key belongs to
  size_t tableDepth_ = 0;  // depth of the table the last header opened
  size_t valueDepth_ = 0;  // depth of the value expected next
  bool arrayHeader_ = false;
  std::vector<container> open_;
  std::optional<TextLimitViolation> violation_;
};

}  // namespace

std::optional<TextLimitViolation> CheckSettingsTextLimits(std::string_view text) {
  return shapeScanner(text).scan();
}

}  // namespace quarlo::config
