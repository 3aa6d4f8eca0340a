#include "analyzer/analysis/false_alarm.h"

#include <string>
#include <vector>

#include "base/unicode/decimal_digit.h"
#include "base/utf8/utf8.h"

namespace quarlo::analysis {
namespace {

constexpr std::string_view kCommentStart = "//";
constexpr std::string_view kMarkPrefix = "-V";

// piecesAfterComments returns the parts of line between and after the "//"
// separators, leaving out the text before the first one.
std::vector<std::string_view> piecesAfterComments(std::string_view line) {
  std::vector<std::string_view> pieces;
  size_t start = line.find(kCommentStart);
  while (start != std::string_view::npos) {
    start += kCommentStart.size();
    size_t end = line.find(kCommentStart, start);
    pieces.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
    start = end;
  }
  return pieces;
}

// markedCode returns "V" followed by the decimal digits that follow "-V".
std::string markedCode(std::string_view piece) {
  std::string code = "V";
  for (size_t at = kMarkPrefix.size(); at < piece.size();) {
    base::utf8::DecodedRune r = base::utf8::DecodeRune(piece, at);
    if (!base::unicode::IsDecimalDigit(r.rune)) break;
    code.append(piece.substr(at, r.size));
    at += r.size;
  }
  return code;
}

}  // namespace

bool IsFalseAlarm(std::string_view line, std::string_view code) {
  for (std::string_view piece : piecesAfterComments(line)) {
    if (piece.size() <= code.size() || !piece.starts_with(kMarkPrefix)) continue;
    if (markedCode(piece) == code) return true;
  }
  return false;
}

}  // namespace quarlo::analysis
