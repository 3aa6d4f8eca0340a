/*
 * Decides whether two dotted variable names are alike. Both are split at dots into links, the link
 * counts must match, and each pair of links is split into name parts that are compared byte by
 * byte at the same index. The config sets lowercasing, the IgnoreNumbers flag passed to splitting,
 * whether any digit matches any digit, and the two limits that a link's summed difference must
 * exceed together to fail.
 */
#include "analyzer/utils/similar_names.h"

#include <algorithm>
#include <string>
#include <vector>

#include "analyzer/utils/name_parts.h"
#include "base/unicode/case_mapping.h"
#include "base/utf8/utf8.h"

namespace quarlo::utils {
namespace {

std::vector<std::string_view> splitAtDots(std::string_view name) {
  std::vector<std::string_view> links;
  for (size_t start = 0;;) {
    const size_t dot = name.find('.', start);
    // Once no dot is left, dot is npos and substr takes the rest. A name without dots is one link,
    // and "a." gives "a" followed by an empty link.
    links.push_back(name.substr(start, dot - start));
    if (dot == std::string_view::npos) return links;
    start = dot + 1;
  }
}

// lowerCased maps each code point as Go's strings.ToLower does; the parts
// hold only letters and numbers, so no byte of them is invalid UTF-8.
std::string lowerCased(std::string_view part) {
  std::string out;
  out.reserve(part.size());
  for (size_t at = 0; at < part.size();) {
    const base::utf8::DecodedRune r = base::utf8::DecodeRune(part, at);
    base::utf8::AppendRune(out, base::unicode::ToLower(r.rune));
    at += r.size;
  }
  return out;
}

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// partDifference counts the bytes of the longer part that the shorter one
// does not match at the same place.
int64_t partDifference(std::string_view a, std::string_view b, bool generalizeNumbers) {
  const std::string_view longer = a.size() > b.size() ? a : b;
  const std::string_view shorter = a.size() > b.size() ? b : a;
  // Example: "abc" against "abd1" starts at 1 for the extra byte, and c against d adds 1, giving
  // 2. With generalizeNumbers, "x1" against "x2" gives 0.
  int64_t diff = static_cast<int64_t>(longer.size() - shorter.size());
  for (size_t i = 0; i < shorter.size(); ++i) {
    if (generalizeNumbers && isAsciiDigit(longer[i]) && isAsciiDigit(shorter[i])) continue;
    if (longer[i] != shorter[i]) ++diff;
  }
  return diff;
}

size_t totalSize(const std::vector<std::string>& parts) {
  size_t total = 0;
  for (const std::string& part : parts) total += part.size();
  return total;
}

bool areSimilarLinks(std::string_view a, std::string_view b,
                     const AreSimilarVarStringsConfig& config) {
  PartHandler handler = [&config](std::string_view part) {
    return config.IgnoreRegister ? lowerCased(part) : std::string(part);
  };
  const std::vector<std::string> partsA = SplitNameIntoParts(a, config.IgnoreNumbers, handler);
  const std::vector<std::string> partsB = SplitNameIntoParts(b, config.IgnoreNumbers, handler);
  int64_t diff = 0;
  // Parts beyond the end of the shorter list count in full. For example, [get, value] against
  // [get] adds 5 for value.
  for (size_t i = 0; i < std::max(partsA.size(), partsB.size()); ++i) {
    if (i >= partsA.size()) {
      diff += static_cast<int64_t>(partsB[i].size());
    } else if (i >= partsB.size()) {
      diff += static_cast<int64_t>(partsA[i].size());
    } else {
      diff += partDifference(partsA[i], partsB[i], config.GeneralizeNumbers);
    }
  }
  const float longer = static_cast<float>(std::max(totalSize(partsA), totalSize(partsB)));
  // A link pair fails only when diff exceeds both the absolute limit and the ratio limit. For
  // example, a diff of 3 over parts totalling 10 bytes gives a ratio of 0.3, which only matters if
  // 3 exceeds MaxDiffSubstringLength.
  return !(diff > config.MaxDiffSubstringLength &&
           static_cast<float>(diff) / longer > config.MaxDiffRatio);
}

}  // namespace

AreSimilarVarStringsConfig GetDefaultAreSimilarVarStringsConfig() { return {}; }

bool AreSimilarVarStrings(std::string_view varA, std::string_view varB,
                          const AreSimilarVarStringsConfig& config) {
  const std::vector<std::string_view> linksA = splitAtDots(varA);
  const std::vector<std::string_view> linksB = splitAtDots(varB);
  // Names with different numbers of dots are never similar, whatever their links.
  if (linksA.size() != linksB.size()) return false;
  for (size_t i = 0; i < linksA.size(); ++i) {
    if (!areSimilarLinks(linksA[i], linksB[i], config)) return false;
  }
  return true;
}

}  // namespace quarlo::utils
