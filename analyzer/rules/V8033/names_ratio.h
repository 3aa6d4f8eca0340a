// How alike two names are, for choosing among the candidates that might
// stand in place of a mistyped identifier.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quarlo::rules::typos {

// calculateNamesDiffRatio is the share of differing characters between two
// names given as their parts, compared part by part and byte by byte: a
// byte missing from one side or different counts 1, a difference of case
// counts half a match and half a difference. Two names without parts give 0.
float calculateNamesDiffRatio(const std::vector<std::string>& a, const std::vector<std::string>& b);

// selectMostSimilarVariableByName returns the index of the first candidate
// whose name has the smallest ratio to target's; target's parts are
// compared in lower case, the candidates' as written. 0 for no candidates.
size_t selectMostSimilarVariableByName(std::string_view target,
                                       const std::vector<std::string_view>& candidates);

}  // namespace quarlo::rules::typos
