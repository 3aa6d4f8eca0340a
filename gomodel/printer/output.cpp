#include "gomodel/printer/output.h"

#include <algorithm>

#include "gomodel/printer/trimmer.h"

namespace quarlo::gomodel::printer {

namespace {

// kMaxNewlines is the most line breaks kept between two items: at most one
// empty line survives.
constexpr int kMaxNewlines = 2;

// kPendingCapacity is how many whitespace instructions wait at most; the
// oldest are written when more arrive, which decides whether a line break
// and a following unindent still meet.
constexpr size_t kPendingCapacity = 16;

int LimitNewlines(int n) { return std::min(n, kMaxNewlines); }

bool IsLineBreak(char c) { return c == '\n' || c == '\f'; }

}  // namespace

void Output::Space(Whitespace ws) {
  if (ws == Whitespace::kIgnore) return;
  if (pending_.size() == kPendingCapacity) WriteWhitespace(pending_.size());
  pending_.push_back(ws);
  if (ws == Whitespace::kNewline || ws == Whitespace::kFormfeed) impliedSemi_ = false;
  last_ = Last::kWhitespace;
}

void Output::Token(std::string_view spelling) {
  // Some pairs would read as another token when written together ("+ +x"
  // must not become "++x", "a & ^b" not "a &^b"); a blank keeps them apart.
  const char next = spelling.empty() ? '\0' : spelling[0];
  bool combines = false;
  switch (last_) {
    case Last::kInt:
      combines = next == '.';
      break;
    case Last::kAdd:
      combines = next == '+';
      break;
    case Last::kSub:
      combines = next == '-';
      break;
    case Last::kQuo:
      combines = next == '*';
      break;
    case Last::kLss:
      combines = next == '-' || next == '<';
      break;
    case Last::kAnd:
      combines = next == '&' || next == '^';
      break;
    default:
      break;
  }
  if (combines) pending_.assign(1, Whitespace::kBlank);

  if (spelling == "+") {
    last_ = Last::kAdd;
  } else if (spelling == "-") {
    last_ = Last::kSub;
  } else if (spelling == "/") {
    last_ = Last::kQuo;
  } else if (spelling == "<") {
    last_ = Last::kLss;
  } else if (spelling == "&") {
    last_ = Last::kAnd;
  } else {
    last_ = Last::kOther;
  }
  const bool endsStatement = spelling == "break" || spelling == "continue" ||
                             spelling == "fallthrough" || spelling == "return" ||
                             spelling == "++" || spelling == "--" || spelling == ")" ||
                             spelling == "]" || spelling == "}";
  Item(spelling, false, endsStatement);
}

void Output::Ident(std::string_view name) {
  last_ = Last::kOther;
  Item(name, false, true);
}

void Output::Literal(std::string_view value, bool isInt) {
  last_ = isInt ? Last::kInt : Last::kOther;
  Item(value, true, true);
}

void Output::Text(std::string_view text) {
  last_ = Last::kOther;
  Item(text, true, true);
}

void Output::SetPos(int pos) {
  const SourcePosition at = lookup_(pos);
  if (at.IsValid()) pos_ = at;
}

int Output::Linebreak(int line, int min, Whitespace ws, bool newSection) {
  int n = std::max(LimitNewlines(line - pos_.line), min);
  int breaks = 0;
  if (n > 0) {
    Space(ws);
    if (newSection) {
      Space(Whitespace::kFormfeed);
      --n;
      breaks = 2;
    }
    breaks += n;
    for (; n > 0; --n) Space(Whitespace::kNewline);
  }
  return breaks;
}

std::string Output::Finish() {
  impliedSemi_ = false;
  WriteWhitespace(pending_.size());
  return std::move(text_);
}

// Item writes the pending whitespace and then data. After an item that does
// not end a statement, the line breaks of the source are kept, so that code
// such as an operand on the line after its operator stays there.
void Output::Item(std::string_view data, bool isLiteral, bool impliesSemicolon) {
  const SourcePosition next = pos_;
  WriteWhitespace(pending_.size());
  if (!impliedSemi_) {
    const int n = LimitNewlines(next.line - pos_.line);
    if (n > 0) {
      WriteByte('\n', n);
      impliesSemicolon = false;
    }
  }
  if (linePtr_ != nullptr) {
    *linePtr_ = out_.line;
    linePtr_ = nullptr;
  }
  WriteString(next, data, isLiteral);
  impliedSemi_ = impliesSemicolon;
}

void Output::WriteWhitespace(size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const Whitespace ws = pending_[i];
    switch (ws) {
      case Whitespace::kIgnore:
        break;
      case Whitespace::kIndent:
        ++indent_;
        break;
      case Whitespace::kUnindent:
        indent_ = std::max(indent_ - 1, 0);
        break;
      case Whitespace::kNewline:
      case Whitespace::kFormfeed:
        // An unindent right after a line break applies to the new line; the
        // swap turns the break into a form feed so that alignment restarts.
        if (i + 1 < n && pending_[i + 1] == Whitespace::kUnindent) {
          pending_[i] = Whitespace::kUnindent;
          pending_[i + 1] = Whitespace::kFormfeed;
          --i;
          break;
        }
        WriteByte(static_cast<char>(ws), 1);
        break;
      default:
        WriteByte(static_cast<char>(ws), 1);
        break;
    }
  }
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(n));
}

void Output::WriteIndent() {
  text_.append(static_cast<size_t>(indent_), '\t');
  pos_.column += indent_;
  out_.column += indent_;
}

void Output::WriteByte(char c, int n) {
  if (endAlignment_) {
    if (c == '\t' || c == '\v') {
      c = ' ';
    } else if (IsLineBreak(c)) {
      c = '\f';
      endAlignment_ = false;
    }
  }
  if (out_.column == 1) WriteIndent();
  text_.append(static_cast<size_t>(n), c);
  if (IsLineBreak(c)) {
    pos_.line += n;
    out_.line += n;
    pos_.column = 1;
    out_.column = 1;
    return;
  }
  pos_.column += n;
  out_.column += n;
}

void Output::WriteString(SourcePosition at, std::string_view s, bool isLiteral) {
  if (out_.column == 1) WriteIndent();
  if (at.IsValid()) pos_ = at;
  if (isLiteral) text_.push_back(kEscape);
  text_.append(s);
  int lines = 0;
  size_t lastBreak = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (IsLineBreak(s[i])) {
      ++lines;
      lastBreak = i;
      endAlignment_ = true;
    }
  }
  const int length = static_cast<int>(s.size());
  if (lines > 0) {
    pos_.line += lines;
    out_.line += lines;
    const int column = static_cast<int>(s.size() - lastBreak);
    pos_.column = column;
    out_.column = column;
  } else {
    pos_.column += length;
    out_.column += length;
  }
  if (isLiteral) text_.push_back(kEscape);
}

}  // namespace quarlo::gomodel::printer
