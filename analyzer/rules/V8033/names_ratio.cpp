#include "analyzer/rules/V8033/names_ratio.h"

#include <algorithm>
#include <cctype>

#include "analyzer/utils/name_parts.h"

namespace quarlo::rules::typos {

// calculateNamesDiffRatio is the share of differing characters between two
// names split into parts; a case difference counts half.
float calculateNamesDiffRatio(const std::vector<std::string>& a,
                              const std::vector<std::string>& b) {
  float match = 0;
  float diff = 0;
  size_t parts = std::max(a.size(), b.size());
  for (size_t i = 0; i < parts; ++i) {
    if (i >= a.size() || i >= b.size()) {
      diff += static_cast<float>(i < a.size() ? a[i].size() : b[i].size());
      continue;
    }
    const std::string& x = a[i];
    const std::string& y = b[i];
    size_t chars = std::max(x.size(), y.size());
    for (size_t j = 0; j < chars; ++j) {
      if (j >= x.size() || j >= y.size()) {
        diff += 1;
      } else if (x[j] == y[j]) {
        match += 1;
      } else if (std::tolower(static_cast<unsigned char>(x[j])) ==
                 std::tolower(static_cast<unsigned char>(y[j]))) {
        match += 0.5f;
        diff += 0.5f;
      } else {
        diff += 1;
      }
    }
  }
  // Two names without parts are taken as equal.
  if (match + diff == 0) return 0;
  return diff / (match + diff);
}

// selectMostSimilarVariableByName returns the index of the first candidate
// whose name is closest to target's.
size_t selectMostSimilarVariableByName(std::string_view target,
                                       const std::vector<std::string_view>& candidates) {
  std::vector<std::string> targetParts =
      utils::SplitNameIntoParts(target, false, [](std::string_view p) {
        std::string lower(p);
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return lower;
      });
  size_t best = 0;
  float bestRatio = 2;
  for (size_t i = 0; i < candidates.size(); ++i) {
    float ratio =
        calculateNamesDiffRatio(targetParts, utils::SplitNameIntoParts(candidates[i], false));
    if (ratio < bestRatio) {
      bestRatio = ratio;
      best = i;
    }
  }
  return best;
}

}  // namespace quarlo::rules::typos
