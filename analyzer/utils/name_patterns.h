// Naming patterns over two parallel lists of names, such as the arguments of
// a call and the parameters of its callee: which argument repeats another
// where the parameter names ask for a different one, and which arguments
// look swapped.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quarlo::utils {

// A pattern is a name with one word part replaced by "*" ("x.*", "max*"). A
// pattern key joins two patterns as first "|" second. An empty text always
// stands for no result.

// Node is one pair of names at the same index of the two lists.
struct Node {
  std::string First;
  std::string Second;

  // FirstParts returns the splitByCamelCase parts of First.
  std::vector<std::string> FirstParts() const;
  // SecondParts returns the splitByCamelCase parts of Second.
  std::vector<std::string> SecondParts() const;

  bool operator==(const Node&) const = default;
};

// FixedNode is a pair together with a proposed replacement for its First.
struct FixedNode {
  std::string First;
  std::string Second;
  std::string PossibleFix;

  bool operator==(const FixedNode&) const = default;
};

// DuplicatesResult is a pair whose First is repeated by the Duplicates,
// each with the First that the naming pattern suggests for it instead.
struct DuplicatesResult {
  utils::Node Node;
  std::vector<FixedNode> Duplicates;

  bool operator==(const DuplicatesResult&) const = default;
};

// ConfusedOrdersResult is a pair and the pairs it looks swapped with.
struct ConfusedOrdersResult {
  utils::Node Node;
  std::vector<utils::Node> Confused;

  bool operator==(const ConfusedOrdersResult&) const = default;
};

// PatternManager reads First[i] with Second[i] as pair i; indexes that only
// the longer list has are ignored. An empty text stands for no name.
struct PatternManager {
  std::vector<std::string> First;
  std::vector<std::string> Second;

  // GetDuplicates finds pairs whose First occurs again at another index
  // where the naming pattern suggests another First. Pairs that share a
  // word part between their two names give a pattern key (for (x.left,
  // left): "x.*|*"); for each key that at least minPatternMatchs pairs
  // share, each such pair n is checked against the pairs that repeat n's
  // First with another Second: the Second's match against the key's second
  // pattern, put into the first and cased like n's First, is the fix. A pair
  // with at least minDuplicates - 1 fixed repeats is a result. Keys are
  // visited in sorted order, so results come in the same order every run.
  std::vector<DuplicatesResult> GetDuplicates(int minPatternMatchs, int minDuplicates) const;

  // ConfusedOrders finds pairs whose names look exchanged with those of
  // other pairs. With matchSide the First of a pair leads and its Second is
  // checked against the other pairs' leads; otherwise the other way round.
  // A pair is swapped exactly with the pairs whose lead and check are its
  // check and lead, up to case. Failing that, it is swapped by word parts
  // with each pair n where each lead shares more parts with the other's
  // check than with its own: when any of the four names has
  // minPartCountForFullPatternEquals parts or more, the two checks must
  // also read alike with the exchanged parts replaced by "*", and
  // maxDiffPartsCount bounds how much the numbers of parts that each pair
  // shares within itself may differ. The leads of a result's pairs are not
  // examined again, so one swap gives one result; results come in index
  // order.
  std::vector<ConfusedOrdersResult> ConfusedOrders(int minPartCountForFullPatternEquals,
                                                   int maxDiffPartsCount, bool matchSide) const;
};

// GetMatch returns the elements of first, in order, that are equal up to
// case (simple folding) to some element of second.
std::vector<std::string> GetMatch(const std::vector<std::string>& first,
                                  const std::vector<std::string>& second);

// getCommonParts returns each splitByCamelCase part of a once for every part
// of b that equals it up to case, in the order of a's parts, then b's.
std::vector<std::string> getCommonParts(std::string_view a, std::string_view b);

// generatePattern returns source with its one splitByCamelCase part that
// equals match up to case replaced by "*"; empty when no part or more than
// one part equals match.
std::string generatePattern(std::string_view source, std::string_view match);

// extractMatch returns what value has in place of the "*" of pattern: the
// text between the pattern's prefix and suffix, which must not overlap in
// value. Empty when pattern does not hold exactly one "*" or value does not
// fit it.
std::string extractMatch(std::string_view pattern, std::string_view value);

// replacePattern puts match in place of the first "*" of pattern and cases
// the result like template (matchCasing); empty when pattern has no "*".
std::string replacePattern(std::string_view pattern, std::string_view match,
                           std::string_view template_);

// matchCasing upper-cases each code point of value whose counterpart at the
// same index of template is an upper-case letter and lower-cases the ones
// whose counterpart is anything else; code points past template's end keep
// their case.
std::string matchCasing(std::string_view value, std::string_view template_);

// splitPatternKey returns the two patterns of key, split at its first "|";
// both empty when key has none.
std::pair<std::string, std::string> splitPatternKey(std::string_view key);

}  // namespace quarlo::utils
