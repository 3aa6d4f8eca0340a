/*
 * Finds naming mistakes across two parallel lists of names. Every search turns the lists into
 * index pairs with pairsOf, splits names into word parts with splitByCamelCase and compares parts
 * up to case. GetDuplicates groups pairs by a pattern key built with generatePattern from the
 * parts they share, then asks duplicatesOf for repeats whose Second, read back through
 * extractMatch and written through replacePattern and matchCasing, suggests another First.
 * ConfusedOrders tries exactSwaps first and falls back to partSwapPartners; its processedLeads
 * list lives only for one call, and nothing is kept between calls.
 */
#include "analyzer/utils/name_patterns.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>

#include "analyzer/utils/name_parts.h"
#include "base/unicode/case_folding.h"
#include "base/unicode/case_mapping.h"
#include "base/unicode/categories.h"
#include "base/utf8/utf8.h"

namespace quarlo::utils {
namespace {

namespace unicode = base::unicode;
namespace utf8 = base::utf8;

// Widens the size to a signed type so that the differences partSwaps passes to llabs can go below
// zero.
int64_t sizeOf(const std::vector<std::string>& list) { return static_cast<int64_t>(list.size()); }

// pairsOf lists the pairs that both lists reach.
std::vector<Node> pairsOf(const PatternManager& manager) {
  std::vector<Node> pairs;
  const size_t count = std::min(manager.First.size(), manager.Second.size());
  for (size_t i = 0; i < count; ++i) pairs.push_back({manager.First[i], manager.Second[i]});
  return pairs;
}

// duplicatesOf returns the pairs that repeat n's First with another Second
// that fits secondPattern, each with the First that firstPattern gives for
// that Second.
std::vector<FixedNode> duplicatesOf(const Node& n, const std::vector<Node>& pairs,
                                    std::string_view firstPattern, std::string_view secondPattern) {
  std::vector<FixedNode> duplicates;
  for (const Node& other : pairs) {
    // Only an exact repeat of n's First counts, and any pair with n's own Second, n itself
    // included, is skipped.
    if (other.First != n.First || other.Second == n.Second) continue;
    const std::string match = extractMatch(secondPattern, other.Second);
    if (match.empty()) continue;
    std::string fix = replacePattern(firstPattern, match, n.First);
    // A fix equal to n's First would suggest no change: under "max*" the Second "maxWIDTH" gives
    // "a.WIDTH", which casing like "a.Width" turns back into "a.Width".
    if (fix.empty() || fix == n.First) continue;
    duplicates.push_back({other.First, other.Second, std::move(fix)});
  }
  return duplicates;
}

// The lead side of a pair is the one that the other pairs are searched
// for; the check side is compared with their leads.
const std::string& getLead(const Node& n, bool matchSide) { return matchSide ? n.First : n.Second; }

const std::string& getCheck(const Node& n, bool matchSide) {
  return matchSide ? n.Second : n.First;
}

std::vector<std::string> getLeadParts(const Node& n, bool matchSide) {
  return splitByCamelCase(getLead(n, matchSide));
}

std::vector<std::string> getCheckParts(const Node& n, bool matchSide) {
  return splitByCamelCase(getCheck(n, matchSide));
}

// exactSwaps returns the pairs whose lead and check are x's check and lead,
// up to case, without being equal to x's own lead and check.
std::vector<Node> exactSwaps(const Node& x, const std::vector<Node>& pairs, bool matchSide) {
  const std::string& lead = getLead(x, matchSide);
  const std::string& check = getCheck(x, matchSide);
  std::vector<Node> found;
  for (const Node& n : pairs) {
    const std::string& nLead = getLead(n, matchSide);
    const std::string& nCheck = getCheck(n, matchSide);
    if (unicode::EqualFold(nCheck, lead) && unicode::EqualFold(nLead, check) &&
        !unicode::EqualFold(nLead, lead) && !unicode::EqualFold(nCheck, check)) {
      found.push_back(n);
    }
  }
  return found;
}

// True only when each of the four names splits into fewer than minPartCount parts; partSwaps then
// counts a part even when the checks' patterns differ.
bool allHaveFewerParts(const Node& x, const Node& n, int minPartCount) {
  for (const std::string* name : {&x.First, &x.Second, &n.First, &n.Second}) {
    if (sizeOf(splitByCamelCase(*name)) >= minPartCount) return false;
  }
  return true;
}

// partSwaps returns how many times n counts as swapped with x by word
// parts: once for each part of x's lead that n's check shares whose
// counterpart in n's lead leaves the two checks with the same pattern (or
// with any patterns, when the names are too short for patterns to tell).
int partSwaps(const Node& x, const Node& n, int minPartCount, int maxDiffPartsCount,
              bool matchSide) {
  // a and b count the parts each pair already shares with itself; g and h hold the parts each lead
  // shares with the other pair's check.
  const int64_t a = sizeOf(GetMatch(getLeadParts(x, matchSide), getCheckParts(x, matchSide)));
  const int64_t b = sizeOf(GetMatch(getLeadParts(n, matchSide), getCheckParts(n, matchSide)));
  const std::vector<std::string> g =
      GetMatch(getLeadParts(x, matchSide), getCheckParts(n, matchSide));
  const std::vector<std::string> h =
      GetMatch(getLeadParts(n, matchSide), getCheckParts(x, matchSide));
  // The cross matches must beat both own matches and be equally many, so the last difference is
  // always 0 and a maxDiffPartsCount of 0 or less rejects every pair. Example: lead firstIndex
  // with check lastIdx, against lead lastIndex with check firstIdx, gives a = b = 0, g = [first],
  // h = [last].
  if (sizeOf(g) <= a || sizeOf(h) <= b || std::llabs(b - a) >= maxDiffPartsCount ||
      std::llabs(sizeOf(h) - sizeOf(g)) >= maxDiffPartsCount || g.size() != h.size()) {
    return 0;
  }
  int swaps = 0;
  for (size_t k = 0; k < g.size(); ++k) {
    // A part that is equal on both sides was not exchanged, so it shows no swap.
    if (g[k].empty() || h[k].empty() || unicode::EqualFold(g[k], h[k])) continue;
    // In the example, "lastIdx" with "last" and "firstIdx" with "first" both give "*Idx", so the
    // pair counts once.
    const std::string p1 = generatePattern(getCheck(x, matchSide), h[k]);
    const std::string p2 = generatePattern(getCheck(n, matchSide), g[k]);
    if (p1.empty() || p2.empty()) continue;
    // On long names the first differing pattern ends the count, so later parts with equal patterns
    // are never counted.
    if (!allHaveFewerParts(x, n, minPartCount) && !unicode::EqualFold(p1, p2)) break;
    ++swaps;
  }
  return swaps;
}

// partSwapPartners returns the pairs that x looks swapped with by word
// parts, a pair once for each part that shows it.
std::vector<Node> partSwapPartners(const Node& x, const std::vector<Node>& pairs, int minPartCount,
                                   int maxDiffPartsCount, bool matchSide) {
  std::vector<Node> found;
  for (const Node& n : pairs) {
    if (unicode::EqualFold(n.First, x.First) || unicode::EqualFold(n.Second, x.Second)) continue;
    const int swaps = partSwaps(x, n, minPartCount, maxDiffPartsCount, matchSide);
    for (int k = 0; k < swaps; ++k) found.push_back(n);
  }
  return found;
}

bool contains(const std::vector<std::string>& list, const std::string& text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

}  // namespace

std::vector<std::string> Node::FirstParts() const { return splitByCamelCase(First); }

std::vector<std::string> Node::SecondParts() const { return splitByCamelCase(Second); }

std::vector<DuplicatesResult> PatternManager::GetDuplicates(int minPatternMatchs,
                                                            int minDuplicates) const {
  const std::vector<Node> pairs = pairsOf(*this);
  // An ordered map: the keys' order decides the results' order.
  std::map<std::string, std::vector<Node>> pairsByKey;
  for (const Node& pair : pairs) {
    for (const std::string& common : getCommonParts(pair.First, pair.Second)) {
      const std::string p1 = generatePattern(pair.First, common);
      const std::string p2 = generatePattern(pair.Second, common);
      // For (x.left, left) the common part "left" gives "x.*" and "*", hence the key "x.*|*".
      if (!p1.empty() && !p2.empty()) pairsByKey[p1 + "|" + p2].push_back(pair);
    }
  }
  std::vector<DuplicatesResult> results;
  for (const auto& [key, keyPairs] : pairsByKey) {
    // Keys shared by too few pairs are not treated as a naming pattern.
    if (static_cast<int64_t>(keyPairs.size()) < minPatternMatchs) continue;
    const auto [firstPattern, secondPattern] = splitPatternKey(key);
    for (const Node& n : keyPairs) {
      std::vector<FixedNode> duplicates = duplicatesOf(n, pairs, firstPattern, secondPattern);
      // Widened so that minDuplicates - 1 cannot overflow; with minDuplicates of 1 or less, each
      // pair of a qualifying key is a result, even with no duplicates.
      if (static_cast<int64_t>(duplicates.size()) >= int64_t{minDuplicates} - 1) {
        results.push_back({n, std::move(duplicates)});
      }
    }
  }
  return results;
}

std::vector<ConfusedOrdersResult> PatternManager::ConfusedOrders(
    int minPartCountForFullPatternEquals, int maxDiffPartsCount, bool matchSide) const {
  const std::vector<Node> pairs = pairsOf(*this);
  // Leads already reported, compared exactly rather than up to case.
  std::vector<std::string> processedLeads;
  std::vector<ConfusedOrdersResult> results;
  for (const Node& x : pairs) {
    const std::string& lead = getLead(x, matchSide);
    const std::string& check = getCheck(x, matchSide);
    // A missing name, or two names equal up to case, cannot be swapped.
    if (check.empty() || lead.empty() || unicode::EqualFold(lead, check) ||
        contains(processedLeads, lead)) {
      continue;
    }
    std::vector<Node> partners = exactSwaps(x, pairs, matchSide);
    if (partners.empty()) {
      partners = partSwapPartners(x, pairs, minPartCountForFullPatternEquals, maxDiffPartsCount,
                                  matchSide);
    }
    if (partners.empty()) continue;
    processedLeads.push_back(lead);
    // The partners' leads are recorded too, so reaching a partner later does not report the same
    // swap back.
    for (const Node& n : partners) processedLeads.push_back(getLead(n, matchSide));
    results.push_back({x, std::move(partners)});
  }
  return results;
}

std::vector<std::string> GetMatch(const std::vector<std::string>& first,
                                  const std::vector<std::string>& second) {
  std::vector<std::string> matched;
  for (const std::string& f : first) {
    const bool found = std::any_of(second.begin(), second.end(),
                                   [&f](const std::string& s) { return unicode::EqualFold(f, s); });
    if (found) matched.push_back(f);
  }
  return matched;
}

std::vector<std::string> getCommonParts(std::string_view a, std::string_view b) {
  const std::vector<std::string> partsB = splitByCamelCase(b);
  std::vector<std::string> common;
  for (const std::string& p : splitByCamelCase(a)) {
    for (const std::string& q : partsB) {
      // A part is pushed once for each equal part of b, so "x.id" against "idId" yields "id"
      // twice.
      if (unicode::EqualFold(p, q)) common.push_back(p);
    }
  }
  return common;
}

std::string generatePattern(std::string_view source, std::string_view match) {
  std::string pattern;
  int replaced = 0;
  for (const std::string& part : splitByCamelCase(source)) {
    if (unicode::EqualFold(part, match)) {
      pattern += '*';
      ++replaced;
    } else {
      pattern += part;
    }
  }
  return replaced == 1 ? pattern : std::string();
}

std::string extractMatch(std::string_view pattern, std::string_view value) {
  const size_t star = pattern.find('*');
  if (star == std::string_view::npos || pattern.find('*', star + 1) != std::string_view::npos) {
    return "";
  }
  const std::string_view prefix = pattern.substr(0, star);
  const std::string_view suffix = pattern.substr(star + 1);
  // The size check keeps prefix and suffix from overlapping: value "ab" passes starts_with("ab")
  // and ends_with("b") but is shorter than the three bytes "ab*b" needs.
  if (value.size() < prefix.size() + suffix.size() || !value.starts_with(prefix) ||
      !value.ends_with(suffix)) {
    return "";
  }
  return std::string(value.substr(prefix.size(), value.size() - prefix.size() - suffix.size()));
}

std::string replacePattern(std::string_view pattern, std::string_view match,
                           std::string_view template_) {
  const size_t star = pattern.find('*');
  if (star == std::string_view::npos) return "";
  std::string replaced(pattern.substr(0, star));
  replaced += match;
  replaced += pattern.substr(star + 1);
  return matchCasing(replaced, template_);
}

std::string matchCasing(std::string_view value, std::string_view template_) {
  std::string out;
  out.reserve(value.size());
  size_t t = 0;
  // Each step decodes one code point from both strings, so a two-byte letter pairs with one
  // template character.
  for (size_t at = 0; at < value.size();) {
    const utf8::DecodedRune r = utf8::DecodeRune(value, at);
    char32_t cased = r.rune;
    // Past the template's end, cased stays r.rune and the original bytes are copied.
    if (t < template_.size()) {
      const utf8::DecodedRune model = utf8::DecodeRune(template_, t);
      // Anything not upper case in the template, digits and punctuation included, lowers the code
      // point.
      cased = unicode::IsUpper(model.rune) ? unicode::ToUpper(r.rune) : unicode::ToLower(r.rune);
      t += model.size;
    }
    // An unchanged code point keeps its bytes, even when they are not UTF-8.
    if (cased == r.rune) {
      out.append(value.substr(at, r.size));
    } else {
      utf8::AppendRune(out, cased);
    }
    at += r.size;
  }
  return out;
}

std::pair<std::string, std::string> splitPatternKey(std::string_view key) {
  const size_t bar = key.find('|');
  if (bar == std::string_view::npos) return {};
  return {std::string(key.substr(0, bar)), std::string(key.substr(bar + 1))};
}

}  // namespace quarlo::utils
