/*
 * Reads the `// want` annotations of fixture source into Expectation records, and collects a
 * "file:line: ..." text for each part it cannot read. ParseWantAnnotations cuts the source into
 * lines, and parseLine finds the marker and trims the tail. splitTokens breaks what is left into
 * bare words, double-quoted patterns and back-quoted patterns. One lineParser per line takes the
 * tokens in order: a code opens a new Expectation and becomes the current one, and each later
 * pattern or @ position attaches to it. Describe spells an Expectation back in the same syntax.
 */
#include "tests/ruletest/annotations.h"

#include <re2/re2.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace quarlo::ruletest {
namespace {

// The trailing space belongs to the marker, so "// wanted" does not match, and neither does a bare
// "// want" at the end of a line.
constexpr std::string_view kWantMarker = "// want ";

// Commas count as separators, so "V8002,V8002" gives two codes.
bool isSeparator(char c) { return c == ' ' || c == ',' || c == '\t'; }

// A code is exactly 'V' followed by four digits; "v8001" and "V801" are refused.
bool isCode(std::string_view text) {
  return text.size() == 5 && text[0] == 'V' &&
         std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isdigit(c) != 0; });
}

// token is one part of an annotation: a code, a pattern or a position.
struct token {
  // An unterminated token carries the whole remaining text, opening quote included, so the report
  // shows where the open quote began.
  enum class kind { word, pattern, unterminated } what;
  std::string text;
};

// readQuoted reads the double-quoted text that starts at rest[0].
token readQuoted(std::string_view rest, size_t& at) {
  std::string text;
  for (at = 1; at < rest.size(); ++at) {
    char c = rest[at];
    if (c == '"') {
      ++at;
      return {token::kind::pattern, text};
    }
    // The at + 1 bound means a lone backslash just before the end is kept as itself.
    if (c == '\\' && at + 1 < rest.size() && (rest[at + 1] == '"' || rest[at + 1] == '\\')) {
      c = rest[++at];
    }
    text.push_back(c);
  }
  return {token::kind::unterminated, std::string(rest)};
}

// readToken reads the token at the start of rest and says how many bytes it took.
token readToken(std::string_view rest, size_t& at) {
  // rest is never empty here, because splitTokens only calls this with text whose first byte is
  // not a separator.
  if (rest[0] == '"') return readQuoted(rest, at);
  if (rest[0] == '`') {
    // Back-quoted text has no escapes: everything up to the next backquote is the pattern, taken
    // verbatim.
    size_t end = rest.find('`', 1);
    if (end == std::string_view::npos) {
      at = rest.size();
      return {token::kind::unterminated, std::string(rest)};
    }
    at = end + 1;
    return {token::kind::pattern, std::string(rest.substr(1, end - 1))};
  }
  // A bare word runs to the next separator. at is at least 1 because rest[0] is not a separator,
  // so splitTokens always makes progress.
  at = 0;
  while (at < rest.size() && !isSeparator(rest[at])) ++at;
  return {token::kind::word, std::string(rest.substr(0, at))};
}

// Separators are skipped one byte at a time, and each token removes exactly the bytes it used.
std::vector<token> splitTokens(std::string_view text) {
  std::vector<token> tokens;
  while (!text.empty()) {
    if (isSeparator(text[0])) {
      text.remove_prefix(1);
      continue;
    }
    size_t used = 0;
    tokens.push_back(readToken(text, used));
    text.remove_prefix(used);
  }
  return tokens;
}

// parseCode reads "V8001" or "V8011:2".
std::optional<Expectation> parseCode(std::string_view word) {
  Expectation want;
  // With no colon, substr(0, npos) takes the whole word and the level stays unset, which means any
  // level.
  size_t colon = word.find(':');
  std::string_view code = word.substr(0, colon);
  if (!isCode(code)) return std::nullopt;
  want.code = std::string(code);
  if (colon != std::string_view::npos) {
    std::string_view level = word.substr(colon + 1);
    // Only one digit from 0 to 3 is accepted; "V8011:7" and "V8011:" both return nullopt and are
    // reported as malformed.
    if (level.size() != 1 || level[0] < '0' || level[0] > '3') return std::nullopt;
    want.level = level[0] - '0';
  }
  return want;
}

// parseOffset reads "@+2" or "@-1"; a further position is never on the
// annotated line itself, since a warning keeps one position per line.
std::optional<int> parseOffset(std::string_view word) {
  // An explicit sign and at least one digit are required, so "@2" is refused.
  if (word.size() < 3 || word[0] != '@' || (word[1] != '+' && word[1] != '-')) return std::nullopt;
  int offset = 0;
  auto [end, ec] = std::from_chars(word.data() + 2, word.data() + word.size(), offset);
  // The digits must reach the end of word and must not be zero, so "@-x", "@+1x" and "@+0" are
  // refused; a number too large for int sets ec and is refused as well.
  if (ec != std::errc() || end != word.data() + word.size() || offset == 0) return std::nullopt;
  return word[1] == '-' ? -offset : offset;
}

// lineParser turns the tokens of one annotation into expectations.
class lineParser {
 public:
  // where is the "file:line: " prefix placed before every problem text of this line.
  lineParser(std::string where, Annotations& out) : where_(std::move(where)), out_(out) {}

  // Tokens must arrive in source order, because patterns and positions attach to the most recently
  // read code.
  void Add(const token& t, const std::string& file, int line) {
    if (t.what == token::kind::unterminated) return malformed("unterminated pattern", t.text);
    if (t.what == token::kind::pattern) return addPattern(t.text);
    if (t.text.starts_with("@")) return addOffset(t.text);
    std::optional<Expectation> want = parseCode(t.text);
    if (!want) {
      current_.reset();  // what follows a bad code belongs to no expectation
      return malformed("malformed want annotation", t.text);
    }
    want->file = file;
    want->line = line;
    out_.expected.push_back(std::move(*want));
    // current_ is an index and not a reference, because a later push_back may reallocate expected.
    current_ = out_.expected.size() - 1;
  }

 private:
  void addPattern(const std::string& pattern) {
    // A second pattern for the same code is reported as following no code, so each expectation
    // holds at most one message.
    if (!current_ || out_.expected[*current_].message) {
      return malformed("a pattern that follows no rule code", pattern);
    }
    // RE2's own error logging is turned off so that a bad pattern appears only as a problem text.
    // The compiled regex only checks validity; the raw pattern text is what gets stored.
    RE2::Options quiet;
    quiet.set_log_errors(false);
    RE2 compiled(pattern, quiet);
    if (!compiled.ok()) return malformed("invalid pattern (" + compiled.error() + ")", pattern);
    out_.expected[*current_].message = pattern;
  }

  void addOffset(const std::string& word) {
    std::optional<int> offset = parseOffset(word);
    if (!offset) return malformed("malformed position", word);
    if (!current_) return malformed("a position that follows no rule code", word);
    std::optional<std::vector<int>>& offsets = out_.expected[*current_].furtherOffsets;
    // The first position turns an absent list, meaning unchecked, into an empty one; each offset
    // is then appended in order, so "@-2 @+1" gives {-2, 1}.
    if (!offsets) offsets.emplace();
    offsets->push_back(*offset);
  }

  void malformed(std::string_view what, const std::string& text) {
    out_.malformed.push_back(where_ + std::string(what) + " '" + text + "'");
  }

  std::string where_;
  Annotations& out_;
  std::optional<size_t> current_;  // the index of the expectation that later parts belong to
};

void parseLine(std::string_view line, int number, const std::string& file, Annotations& out) {
  size_t marker = line.find(kWantMarker);
  if (marker == std::string_view::npos) return;
  // Only trailing CR and space are trimmed next, so CRLF sources parse like LF ones.
  std::string_view rest = line.substr(marker + kWantMarker.size());
  while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' ')) rest.remove_suffix(1);
  std::string where = file + ":" + std::to_string(number) + ": ";
  std::vector<token> tokens = splitTokens(rest);
  // This is reached when the marker is followed only by spaces or tabs, e.g. "// want   ".
  if (tokens.empty()) out.malformed.push_back(where + "a want annotation names no rule");
  lineParser parser(where, out);
  // All tokens share one parser, so the current expectation carries across the line but never to
  // the next line.
  for (const token& t : tokens) parser.Add(t, file, number);
}

}  // namespace

Annotations ParseWantAnnotations(std::string_view source, const std::string& file) {
  Annotations out;
  int number = 1;
  size_t start = 0;
  while (start <= source.size()) {
    size_t end = source.find('\n', start);
    if (end == std::string_view::npos) end = source.size();
    parseLine(source.substr(start, end - start), number++, file, out);
    start = end + 1;
  }
  return out;
}

std::string Describe(const Expectation& want) {
  std::string text = want.code;
  if (want.level) text += ":" + std::to_string(*want.level);
  if (want.message) text += " `" + *want.message + "`";
  if (want.furtherOffsets) {
    for (int offset : *want.furtherOffsets) {
      // to_string already gives a negative offset its minus sign, so only positive offsets need
      // "@+"; -2 prints as " @-2".
      text += offset > 0 ? " @+" + std::to_string(offset) : " @" + std::to_string(offset);
    }
  }
  return text;
}

}  // namespace quarlo::ruletest
