/*
 * Holds the registered rule codes with their groups, built once, and turns selectors into lists of
 * codes. RegisteredRuleCodes is what the other three functions read. A range is resolved against a
 * sorted copy of the codes, and a group or "ALL" is matched against each entry. A single code is
 * only trimmed.
 */
#include "analyzer/rules/catalog.h"

#include <algorithm>
#include <cctype>

#include "gomodel/strconv/quote.h"

namespace quarlo::rules {
namespace {

std::string_view trimSpace(std::string_view text) {
  auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Splits at every sep and keeps empty pieces, so "a--b" gives three pieces and an empty text gives
// one empty piece. The loop runs to i == size so that the last piece is emitted.
std::vector<std::string_view> splitAll(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == sep) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

bool startsWithCode(std::string_view piece) {
  return piece.size() >= 2 && piece[0] == 'V' && std::isdigit(static_cast<unsigned char>(piece[1]));
}

// rangeOfCodes collects the codes from first to last, inclusive, in ascending
// text order of the codes.
std::vector<std::string> rangeOfCodes(std::string_view first, std::string_view last) {
  // Sorting by text puts "V5901" first, so "V5901-V8002" gives V5901, V8001, V8002. An unknown
  // last code runs to the end, and an unknown first code or a reversed pair gives nothing.
  std::vector<std::string_view> sorted;
  for (const auto& rule : RegisteredRuleCodes()) sorted.push_back(rule.Name);
  std::sort(sorted.begin(), sorted.end());
  std::vector<std::string> codes;
  bool collecting = false;
  for (auto code : sorted) {
    if (code == first) collecting = true;
    if (collecting) codes.emplace_back(code);
    if (code == last) break;
  }
  return codes;
}

}  // namespace

const std::vector<RuleCode>& RegisteredRuleCodes() {
  static const std::vector<RuleCode> codes = [] {
    static const char* const kGeneral[] = {
        "V8001", "V8002", "V8003", "V8004", "V8005", "V8006", "V8007", "V8008", "V8009", "V8010",
        "V8011", "V8012", "V8013", "V8014", "V8015", "V8016", "V8017", "V8018", "V8019", "V8020",
        "V8021", "V8022", "V8023", "V8024", "V8025", "V8026", "V8027", "V8028", "V8029", "V8030",
        "V8031", "V8032", "V8033", "V8034", "V8035", "V8036", "V8037", "V8038", "V8039", "V8040",
    };
    std::vector<RuleCode> all;
    for (const char* name : kGeneral) all.push_back({name, "GA"});
    all.push_back({"V5901", "OWASP"});
    return all;
  }();
  return codes;
}

std::vector<std::string> GetSliceSringRules() {
  std::vector<std::string> names;
  for (const auto& rule : RegisteredRuleCodes()) names.emplace_back(rule.Name);
  return names;
}

analyzerErrors::Error CheckIfRulesExist(const std::vector<std::string>& names) {
  const auto& codes = RegisteredRuleCodes();
  for (const auto& name : names) {
    // Because each name is trimmed, " V8001 " is accepted, and the error quotes the trimmed name.
    std::string_view trimmed = trimSpace(name);
    bool known = std::any_of(codes.begin(), codes.end(),
                             [&](const RuleCode& rule) { return rule.Name == trimmed; });
    if (!known)
      return analyzerErrors::NewError(gomodel::strconv::Quote(trimmed) + " rule does not exist.");
  }
  return nullptr;
}

std::vector<std::string> GetRulesFromString(std::string_view text) {
  std::vector<std::string_view> pieces = splitAll(text, '-');
  // Only the first two pieces count, and neither is trimmed.
  if (pieces.size() >= 2) return rangeOfCodes(pieces[0], pieces[1]);
  std::string_view piece = pieces[0];
  // startsWithCode tests the untrimmed piece, so " V8001" falls through to group matching and
  // yields nothing. An accepted code is not looked up, so "V1234" is returned as it is.
  if (startsWithCode(piece)) return {std::string(trimSpace(piece))};
  std::vector<std::string> codes;
  for (const auto& rule : RegisteredRuleCodes()) {
    // The group match is exact, so "ga" yields nothing.
    if (piece == "ALL" || rule.Group == piece) codes.emplace_back(rule.Name);
  }
  return codes;
}

}  // namespace quarlo::rules
