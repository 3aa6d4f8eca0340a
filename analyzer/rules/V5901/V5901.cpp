/*
 * Reports comments and string literals that hold, as raw UTF-8, one of the characters in the
 * bidiChars table. VisitFile passes every comment and VisitBasicLit every string literal to
 * checkBidiAndAppendError, together with the token's text and start position. For each table
 * character, that method counts the encoded bytes in the text and builds one message from the
 * count. It then adds one warning per source line, at the first occurrence on that line, using the
 * file set to turn lines into positions.
 */
#include "analyzer/rules/V5901/V5901.h"

#include <cstdio>
#include <vector>

#include "analyzer/analysis/warning_builder.h"
#include "base/utf8/utf8.h"
#include "gomodel/token/token.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
namespace token = gomodel::token;

constexpr int kLevel = 1;
// A zero width space in a comment gets this level; in a string literal it gets kLevel like every
// other character.
constexpr int kZeroWidthSpaceInCommentLevel = 3;
constexpr uint32_t kCwe = 570;
constexpr char32_t kZeroWidthSpace = 0x200B;

// bidiChar is one character that the rule looks for: its short name, its
// code point and its UTF-8 encoding.
struct bidiChar {
  std::string_view name;
  char32_t rune;
  std::string encoded;
};

// Each code point is encoded once at static initialization, so the checks can search the text's
// raw bytes with plain substring finds.
std::vector<bidiChar> makeBidiChars() {
  const std::pair<std::string_view, char32_t> entries[] = {
      {"LRE", 0x202A}, {"RLE", 0x202B},           {"PDF", 0x202C}, {"LRO", 0x202D}, {"RLO", 0x202E},
      {"LRI", 0x2066}, {"RLI", 0x2067},           {"FSI", 0x2068}, {"PDI", 0x2069}, {"LRM", 0x200E},
      {"RLM", 0x200F}, {"ZWSP", kZeroWidthSpace}, {"ALM", 0x061C},
  };
  std::vector<bidiChar> all;
  for (const auto& [name, rune] : entries) {
    std::string encoded;
    base::utf8::AppendRune(encoded, rune);
    all.push_back({name, rune, encoded});
  }
  return all;
}

// bidiChars are the bidirectional controls and marks and the zero width
// space; the order in which they are examined carries no meaning.
const std::vector<bidiChar> bidiChars = makeBidiChars();

std::string owaspId() {
  char id[32];
  std::snprintf(id, sizeof id, "OWASP-%d.%d.%d", 10, 2, 3);
  return id;
}

// Counts non-overlapping matches by resuming each search just past the previous one; a needle
// present twice gives 2.
size_t countOf(std::string_view text, std::string_view needle) {
  size_t count = 0;
  for (size_t at = text.find(needle); at != std::string_view::npos;
       at = text.find(needle, at + needle.size())) {
    ++count;
  }
  return count;
}

// firstOnEachLine returns the position of the first occurrence of needle on
// each source line of text, which starts at start.
std::vector<token::Pos> firstOnEachLine(std::string_view text, std::string_view needle,
                                        token::Pos start, const token::File& file) {
  std::vector<token::Pos> found;
  const int firstLine = file.PositionFor(start, false).Line;
  // Piece k of text, split on '\n', is source line firstLine + k. Piece 0 starts at start itself,
  // and later pieces start at the file's start of their line. Looping while pieceStart <= size
  // still examines a piece after a final newline. Example: text "ab\ncX" with needle "X" skips
  // piece 0 and yields the start of line firstLine+1 plus 1.
  size_t pieceStart = 0;
  for (int k = 0; pieceStart <= text.size(); ++k) {
    size_t pieceEnd = text.find('\n', pieceStart);
    if (pieceEnd == std::string_view::npos) pieceEnd = text.size();
    size_t at = text.substr(pieceStart, pieceEnd - pieceStart).find(needle);
    if (at != std::string_view::npos) {
      token::Pos lineStart = k == 0 ? start : file.LineStart(firstLine + k);
      // A line start that is not valid gives no position for that line.
      if (token::IsValid(lineStart)) found.push_back(lineStart + static_cast<int>(at));
    }
    pieceStart = pieceEnd + 1;
  }
  return found;
}

}  // namespace

invisibleCharTexts invisibleCharMessages(std::string_view name, size_t count) {
  // Any count other than one, zero included, takes the plural.
  const std::string suffix = count == 1 ? "" : "s";
  const std::string advice =
      " that may alter its logic. Consider enabling the display of invisible characters in the "
      "code editor.";
  return {"Code contains invisible character" + suffix + advice,
          "Code contains invisible '" + std::string(name) + "' character" + suffix + advice};
}

std::unique_ptr<analysis::Rule> invisibleCharRule::NewRule() const {
  return std::make_unique<invisibleCharRule>();
}

void invisibleCharRule::VisitFile(const ast::File& node, analysis::RuleContext& ctx) {
  // Null groups and comments are skipped. Comments pass isComment true, which changes only the
  // level of a zero width space.
  for (const ast::CommentGroup* group : node.Comments) {
    if (group == nullptr) continue;
    for (const ast::Comment* comment : group->List) {
      if (comment != nullptr) checkBidiAndAppendError(comment->Text, comment->Slash, true, ctx);
    }
  }
}

void invisibleCharRule::VisitBasicLit(const ast::BasicLit& node, analysis::RuleContext& ctx) {
  if (node.Kind != token::Token::STRING) return;
  checkBidiAndAppendError(node.Value, node.ValuePos, false, ctx);
}

void invisibleCharRule::checkBidiAndAppendError(std::string_view text, token::Pos start,
                                                bool isComment, analysis::RuleContext& ctx) const {
  // Without a valid start and a file set, offsets cannot be mapped to lines, so nothing is
  // reported.
  if (!token::IsValid(start) || ctx.Fset == nullptr) return;
  const token::File* file = ctx.Fset->File(start);
  if (file == nullptr) return;
  for (const bidiChar& c : bidiChars) {
    const size_t count = countOf(text, c.encoded);
    if (count == 0) continue;
    const int level =
        isComment && c.rune == kZeroWidthSpace ? kZeroWidthSpaceInCommentLevel : kLevel;
    // The count covers the whole text, so every line's warning carries the same plural message
    // even when that line holds only one occurrence.
    const invisibleCharTexts texts = invisibleCharMessages(c.name, count);
    for (token::Pos at : firstOnEachLine(text, c.encoded, start, *file)) {
      analysis::Warning warning;
      warning.rule = this;
      warning.posStart = {at};
      // The warning spans one byte, the first byte of the character's encoding.
      warning.posEnd = {at + 1};
      warning.message = texts.message;
      warning.level = level;
      warning.verbose = texts.detailed;
      warning.cweId = kCwe;
      warning.owaspId = owaspId();
      ctx.AddWarning(warning);
    }
  }
}

std::unique_ptr<analysis::Rule> NewV5901Rule() { return std::make_unique<invisibleCharRule>(); }

}  // namespace quarlo::rules
