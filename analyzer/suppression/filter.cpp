#include "analyzer/suppression/filter.h"

#include <re2/re2.h>

#include <cctype>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/pathutil/text.h"
#include "analyzer/rules/catalog.h"
#include "analyzer/suppression/path_names.h"
#include "base/unicode/categories.h"
#include "base/utf8/utf8.h"
#include "gomodel/strconv/quote.h"

namespace quarlo::suppression {
namespace {

using analyzerErrors::Error;

// The whole syntax of a filter; the four named groups are its parts, and a
// group that took part in no match is empty.
constexpr const char* kFilterPattern =
    R"(^(((?P<rules>V\d+|V\d+\-V\d+|GA|ALL|OWASP)(:(?P<levels>[1-4](,[1-4]){0,3}|[1-4]-[1-4]))?)?)"
    R"((::(?P<location>.+?)(:(?P<line>\d+))?)?)$)";

// filterParts are the texts of the four parts of one filter string.
struct filterParts {
  std::string_view rules;
  std::string_view levels;
  std::string_view location;
  std::string_view line;
};

// trimSpace drops the white space (Unicode White_Space) around text; bytes
// that are not valid UTF-8 are not white space.
std::string_view trimSpace(std::string_view text) {
  size_t start = text.size();
  size_t end = 0;
  for (size_t at = 0; at < text.size();) {
    base::utf8::DecodedRune decoded = base::utf8::DecodeRune(text, at);
    const bool valid = !(decoded.rune == base::utf8::kRuneError && decoded.size == 1);
    if (!valid || !base::unicode::IsSpace(decoded.rune)) {
      if (start == text.size()) start = at;
      end = at + decoded.size;
    }
    at += decoded.size;
  }
  return start < end ? text.substr(start, end - start) : std::string_view{};
}

Error formatError(std::string_view filter) {
  return analyzerErrors::NewError("Filter string has incorrect format: " +
                                  gomodel::strconv::Quote(filter));
}

Error partError(std::string_view part) {
  return analyzerErrors::NewError("Part of filter string has incorrect format: " +
                                  gomodel::strconv::Quote(part));
}

Error goFileError(std::string_view fileName) {
  return analyzerErrors::NewError(
      "Part of filter string has incorrect format: " + gomodel::strconv::Quote(fileName) +
      ". The golang file name is expected.");
}

// parseInteger reads text as a whole decimal integer that fits 64 bits.
std::optional<int64_t> parseInteger(std::string_view text) {
  int64_t value = 0;
  const char* last = text.data() + text.size();
  auto [end, status] = std::from_chars(text.data(), last, value);
  if (status != std::errc() || end != last || text.empty()) return std::nullopt;
  return value;
}

// latin1 makes every byte one character. The pattern has no class that tells
// code points apart, and a UTF-8 sequence holds no ASCII byte, so the groups are
// the same as over code points; but an invalid byte, which UTF-8 matching would
// not let "." take, is part of a file name like any other.
RE2::Options latin1() {
  RE2::Options options;
  options.set_encoding(RE2::Options::EncodingLatin1);
  return options;
}

std::optional<filterParts> matchFilter(std::string_view text) {
  static const RE2 pattern(kFilterPattern, latin1());
  const int count = pattern.NumberOfCapturingGroups() + 1;
  std::vector<re2::StringPiece> groups(static_cast<size_t>(count));
  if (!pattern.Match(re2::StringPiece(text.data(), text.size()), 0, text.size(), RE2::UNANCHORED,
                     groups.data(), count)) {
    return std::nullopt;
  }
  const std::map<std::string, int>& names = pattern.NamedCapturingGroups();
  auto group = [&](const char* name) {
    const re2::StringPiece& piece = groups[static_cast<size_t>(names.at(name))];
    return std::string_view(piece.data(), piece.size());
  };
  return filterParts{group("rules"), group("levels"), group("location"), group("line")};
}

bool startsWithCode(std::string_view identity) {
  return identity.size() >= 2 && identity[0] == 'V' &&
         std::isdigit(static_cast<unsigned char>(identity[1]));
}

// parseRules resolves an identity to rule codes; codes and the ends of a
// range must be registered rules.
Error parseRules(std::string_view identity, std::vector<std::string>& rules) {
  if (identity.empty()) return nullptr;
  if (startsWithCode(identity)) {
    std::vector<std::string> pieces;
    for (std::string_view piece : pathutil::SplitAll(identity, '-')) pieces.emplace_back(piece);
    if (Error err = rules::CheckIfRulesExist(pieces)) return err;
  }
  rules = rules::GetRulesFromString(identity);
  // A range whose end comes before its start names no rule.
  if (rules.empty()) return partError(identity);
  return nullptr;
}

Error parseLevelRange(std::string_view text, std::string_view low, std::string_view high,
                      std::set<int64_t>& levels) {
  std::optional<int64_t> from = parseInteger(low);
  std::optional<int64_t> to = parseInteger(high);
  if (!from || !to || *to < *from) return partError(text);
  // Stopping at the upper bound, not past it, cannot overflow.
  for (int64_t level = *from;; ++level) {
    levels.insert(level);
    if (level == *to) break;
  }
  return nullptr;
}

// parseLevels reads a range "a-b" or a list "a,b,..." in which each level
// occurs once.
Error parseLevels(std::string_view text, std::vector<int64_t>& levels) {
  if (text.empty()) return nullptr;
  std::set<int64_t> set;
  std::vector<std::string_view> bounds = pathutil::SplitAll(text, '-');
  if (bounds.size() == 2) {
    if (Error err = parseLevelRange(text, bounds[0], bounds[1], set)) return err;
  } else {
    for (std::string_view piece : pathutil::SplitAll(text, ',')) {
      piece = trimSpace(piece);
      if (piece.empty()) continue;
      std::optional<int64_t> level = parseInteger(piece);
      if (!level || !set.insert(*level).second) return partError(text);
    }
  }
  levels.assign(set.begin(), set.end());
  return nullptr;
}

// parseLocation reads the file, whose base name must be a Go file or have no
// extension, and the line, when there is one.
Error parseLocation(std::string_view location, std::string_view line,
                    std::optional<FilteredPosition>& position) {
  if (location.empty()) return nullptr;
  std::string_view file = trimSpace(BaseName(location));
  // A location of blanks or slashes only names no file, and a filter that
  // matches no warning with a position would suppress without a word.
  if (file.empty() || file == "/") return goFileError(location);
  std::string_view extension = Extension(file);
  if (!extension.empty() && extension != ".go") return goFileError(file);
  FilteredPosition parsed{std::string(file), kNoFilteredLine};
  if (!line.empty()) {
    std::optional<int64_t> number = parseInteger(line);
    if (!number) return partError(line);
    parsed.Line = *number;
  }
  position = std::move(parsed);
  return nullptr;
}

Error parseFilter(std::string_view text, SuppressionFileFilter& filter) {
  text = trimSpace(text);
  std::optional<filterParts> parts = matchFilter(text);
  if (!parts) return formatError(text);
  if (Error err = parseRules(parts->rules, filter.Rules)) return err;
  if (Error err = parseLevels(parts->levels, filter.Levels)) return err;
  return parseLocation(parts->location, parts->line, filter.Position);
}

}  // namespace

SuppressionFileFiltersResult StringsToSuppressionFileFilters(
    const std::vector<std::string>& filterStrings) {
  SuppressionFileFiltersResult result;
  for (const std::string& text : filterStrings) {
    SuppressionFileFilter filter;
    if (Error err = parseFilter(text, filter)) return {{}, std::move(err)};
    result.filters.push_back(std::move(filter));
  }
  return result;
}

}  // namespace quarlo::suppression
