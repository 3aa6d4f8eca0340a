// The last stage of the printer's output: trailing blanks and escape marks go.
#pragma once

#include <string>
#include <string_view>

namespace quarlo::gomodel::printer {

// kEscape brackets text that the alignment stage must pass through untouched
// (literals, whose tabs and line breaks are not layout).
inline constexpr char kEscape = '\xff';

// Trimmer removes the blanks and tabs at the end of every line and at the end
// of the text, drops escape marks, turns vertical tabs into tabs and form feeds
// into newlines. Escaped text is copied exactly, trailing blanks included.
class Trimmer {
 public:
  // The trimmed text is appended to *out, which must outlive the Trimmer.
  explicit Trimmer(std::string* out) : out_(out) {}

  // Write consumes the next part of the text.
  void Write(std::string_view data);

 private:
  enum class State { kSpace, kEscape, kText };

  void WriteSpace(char c);
  void WriteText(char c);

  std::string* out_;
  State state_ = State::kSpace;
  std::string pendingSpace_;  // blanks not yet known to be inside a line
};

}  // namespace quarlo::gomodel::printer
