// The token stream of the printer: spacing, line breaks and indentation.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quarlo::gomodel::printer {

// Whitespace is a pending layout instruction. Blanks, vertical tabs (cell
// separators for alignment), newlines and form feeds (newlines that also end
// an aligned block) are written as characters; indent and unindent change the
// indentation of the lines that follow.
enum class Whitespace : char {
  kIgnore = 0,
  kBlank = ' ',
  kVtab = '\v',
  kNewline = '\n',
  kFormfeed = '\f',
  kIndent = '>',
  kUnindent = '<',
};

// SourcePosition is a place in the printed node's source (line and column
// from 1; line 0 means unknown), or, for the output position, in the output.
struct SourcePosition {
  int line = 0;
  int column = 0;

  bool IsValid() const { return line > 0; }
};

// LineLookup maps a raw source position of the tree to its line and column,
// without line directives; an invalid position maps to {0, 0}.
using PositionLookup = std::function<SourcePosition(int pos)>;

// Output turns the printer's items into raw text for the alignment stage. It
// tracks two positions: where the next item stands in the source, and where
// the output stands, and it inserts the line breaks that the source shows
// after items that do not end a statement (an open parenthesis, an operator).
// Whitespace is buffered so that an unindent that follows a line break can
// still take effect on that line.
class Output {
 public:
  // Infinity stands for a size or distance larger than any line.
  static constexpr int kInfinity = 1 << 30;

  explicit Output(PositionLookup lookup) : lookup_(std::move(lookup)) {}

  // Space buffers one whitespace instruction.
  void Space(Whitespace ws);

  // Token prints an operator, delimiter or keyword given by its spelling.
  void Token(std::string_view spelling);

  // Ident prints an identifier.
  void Ident(std::string_view name);

  // Literal prints the source spelling of a basic literal; isInt marks an
  // integer literal, which a following period must not join.
  void Literal(std::string_view value, bool isInt);

  // Text prints a fixed piece of text such as the placeholder of a bad node.
  void Text(std::string_view text);

  // SetPos records the source position of the next item, when pos is valid.
  void SetPos(int pos);

  // Linebreak prints as many newlines as the source has between the current
  // position and line, at least min, the first preceded by ws and, when
  // newSection is set, printed as a form feed. Returns 0 when no line break
  // was printed, 1 for one newline, more for a form feed or several newlines.
  int Linebreak(int line, int min, Whitespace ws, bool newSection);

  // Finish writes the pending whitespace and returns the raw text.
  std::string Finish();

  // LineFor returns the source line of pos, 0 when pos is invalid.
  int LineFor(int pos) const { return lookup_(pos).line; }

  // CurrentLine is the source line that the printer has reached.
  int CurrentLine() const { return pos_.line; }
  bool CurrentIsValid() const { return pos_.IsValid(); }

  // OutputColumn and OutputLine tell where the output stands.
  int OutputColumn() const { return out_.column; }
  int OutputLine() const { return out_.line; }

  // RecordLine makes the next printed item store its output line in *line.
  void RecordLine(int* line) { linePtr_ = line; }

  // LinesFrom is the number of output lines since line.
  int LinesFrom(int line) const { return out_.line - line; }

  // Empty reports whether no character has been written yet.
  bool Empty() const { return text_.empty(); }

  // SetIndent sets the indentation directly (used when printing starts).
  void SetIndent(int indent) { indent_ = indent; }

 private:
  enum class Last { kWhitespace, kInt, kAdd, kSub, kQuo, kLss, kAnd, kOther };

  void Item(std::string_view data, bool isLiteral, bool impliesSemicolon);
  void WriteWhitespace(size_t n);
  void WriteIndent();
  void WriteByte(char c, int n);
  void WriteString(SourcePosition at, std::string_view s, bool isLiteral);

  PositionLookup lookup_;
  std::string text_;
  std::vector<Whitespace> pending_;
  int indent_ = 0;
  bool endAlignment_ = false;  // a literal spanned lines: no alignment until the next line
  bool impliedSemi_ = false;   // a line break here would end a statement
  Last last_ = Last::kWhitespace;
  SourcePosition pos_{1, 1};  // in source space
  SourcePosition out_{1, 1};  // in output space
  int* linePtr_ = nullptr;
};

}  // namespace quarlo::gomodel::printer
