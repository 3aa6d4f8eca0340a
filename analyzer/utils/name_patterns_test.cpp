/*
 * Checks the pattern helpers and the two searches of PatternManager against tables of cases, each
 * passed to EXPECT_EQ with its inputs or name streamed as the failure message. The PrintTo
 * overloads let GoogleTest show names and results as readable pairs. The GetDuplicates and
 * ConfusedOrders tables share a few managers, so one set of names is tried under several
 * thresholds and sides.
 */
#include "analyzer/utils/name_patterns.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace quarlo::utils {

// Defined in the namespace of Node rather than the anonymous one, so GoogleTest finds it through
// argument-dependent lookup.
void PrintTo(const Node& n, std::ostream* os) { *os << "(" << n.First << ", " << n.Second << ")"; }

void PrintTo(const FixedNode& n, std::ostream* os) {
  *os << "(" << n.First << ", " << n.Second << " -> " << n.PossibleFix << ")";
}

// The vector of fixes is printed through PrintToString, which reaches the FixedNode overload in
// turn.
void PrintTo(const DuplicatesResult& r, std::ostream* os) {
  PrintTo(r.Node, os);
  *os << " repeated by " << testing::PrintToString(r.Duplicates);
}

void PrintTo(const ConfusedOrdersResult& r, std::ostream* os) {
  PrintTo(r.Node, os);
  *os << " swapped with " << testing::PrintToString(r.Confused);
}

namespace {

using Texts = std::vector<std::string>;

// Prints a list the way GoogleTest prints vectors, for failure messages.
std::string joined(const Texts& texts) { return testing::PrintToString(texts); }

// An empty name gives no parts, and in "ID" each upper-case letter starts a part of its own.
TEST(NodeParts, SplitEachSide) {
  struct Case {
    Node node;
    Texts first;
    Texts second;
  };
  const Case cases[] = {
      {{"x.left", "userName"}, {"x", ".", "left"}, {"user", "Name"}},
      {{"", "ID"}, {}, {"I", "D"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.node.FirstParts(), c.first) << c.node.First;
    EXPECT_EQ(c.node.SecondParts(), c.second) << c.node.Second;
  }
}

TEST(GetMatch, ElementsOfFirstFoundInSecond) {
  struct Case {
    Texts first;
    Texts second;
    Texts want;
  };
  // Spelling comes from first: "a" matches "A" and is returned lower case, once for each time it
  // occurs in first.
  const Case cases[] = {
      {{"first", "Index"}, {"first", "Idx"}, {"first"}},
      {{"a", "b", "a"}, {"A"}, {"a", "a"}},
      {{"ID", "Name"}, {"id", "id"}, {"ID"}},  // once, however many it matches
      {{"k"}, {"\u212A"}, {"k"}},              // KELVIN SIGN folds to k
      {{"x", "y"}, {}, {}},
      {{}, {"x"}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetMatch(c.first, c.second), c.want) << joined(c.first) << " / " << joined(c.second);
  }
}

TEST(GetCommonParts, EveryEqualPairOfParts) {
  struct Case {
    std::string a;
    std::string b;
    Texts want;
  };
  // In "idId" against "id" both parts match and keep a's spelling; in "x.left" against "x.right"
  // the dot is a shared part of its own.
  const Case cases[] = {
      {"x.left", "left", {"left"}},
      {"userName", "nameUser", {"user", "Name"}},
      {"idId", "id", {"id", "Id"}},
      {"x.id", "idId", {"id", "id"}},
      {"a_B", "c_D", {"_", ""}},  // the empty part after "_" is common too
      {"x.left", "x.right", {"x", "."}},
      {"maxWidth", "minHeight", {}},
      {"", "x", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(getCommonParts(c.a, c.b), c.want) << c.a << " / " << c.b;
}

TEST(GeneratePattern, OnePartReplaced) {
  struct Case {
    std::string source;
    std::string match;
    std::string want;
  };
  // "ID" splits into "I" and "D", so "d" matches the second part and gives "I*"; "x.y.z" has two
  // "." parts, so there is no pattern.
  const Case cases[] = {
      {"userName", "name", "user*"},
      {"x.left", "left", "x.*"},
      {"lastIdx", "last", "*Idx"},
      {"left", "LEFT", "*"},
      {"ID", "d", "I*"},
      {"nameName", "name", ""},  // two parts match
      {"x.y.z", ".", ""},
      {"userName", "id", ""},
      {"a_B", "", "a_*B"},  // the empty part after "_"
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(generatePattern(c.source, c.match), c.want) << c.source << " / " << c.match;
  }
}

TEST(ExtractMatch, WhatTheStarStandsFor) {
  struct Case {
    std::string pattern;
    std::string value;
    std::string want;
  };
  // For "abb" the prefix "ab" and suffix "b" leave nothing between them; that empty match reads as
  // no result, as does "*" against an empty value.
  const Case cases[] = {
      {"*", "right", "right"},
      {"max*", "maxWidth", "Width"},
      {"*Idx", "firstIdx", "first"},
      {"ab*b", "abXb", "X"},
      {"ab*b", "ab", ""},  // prefix and suffix would overlap
      {"ab*b", "abb", ""},
      {"*Idx", "firstIndex", ""},
      {"x.*", "y.left", ""},
      {"a*b*c", "abc", ""},
      {"abc", "abc", ""},
      {"", "x", ""},
      {"*", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(extractMatch(c.pattern, c.value), c.want) << c.pattern << " / " << c.value;
  }
}

TEST(ReplacePattern, FirstStarReplacedAndCased) {
  struct Case {
    std::string pattern;
    std::string match;
    std::string template_;
    std::string want;
  };
  const Case cases[] = {
      {"x.*", "right", "x.left", "x.right"},
      {"x.*", "right", "X.LEFT", "X.RIGHt"},  // the 7th character has no template
      {"src*", "z", "srcX", "srcZ"},
      {"*Idx", "last", "firstIdx", "lastiDx"},  // by position, not by word
      {"a*b*", "X", "", "aXb*"},
      {"abc", "x", "abc", ""},
      {"*", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(replacePattern(c.pattern, c.match, c.template_), c.want)
        << c.pattern << " / " << c.match << " / " << c.template_;
  }
}

TEST(MatchCasing, CodePointByCodePoint) {
  struct Case {
    std::string value;
    std::string template_;
    std::string want;
  };
  // In "1x" against "AB" upper-casing leaves the digit as it is and x takes B's case.
  const Case cases[] = {
      {"x.right", "x.left", "x.right"},
      {"userID", "Abcdef", "Userid"},
      {"abc", "A", "Abc"},
      {"abc", "", "abc"},
      {"ABC", "", "ABC"},
      {"1x", "AB", "1X"},
      {"\u00C4P", "xY", "\u00E4P"},  // Ä takes two bytes but one template character
      {"abc", "\u00C4bC", "AbC"},    // and so does the template's Ä
      {"\u00DF", "A", "\u00DF"},     // ß has no simple upper case
      {"a\377b", "AAA", "A\377B"},   // an invalid byte stays as it is
  };
  for (const Case& c : cases) {
    EXPECT_EQ(matchCasing(c.value, c.template_), c.want) << c.value << " / " << c.template_;
  }
}

TEST(SplitPatternKey, AtTheFirstBar) {
  struct Case {
    std::string key;
    std::string first;
    std::string second;
  };
  // Only the first bar splits, so a later bar stays in the second pattern; "|" gives two empty
  // patterns.
  const Case cases[] = {
      {"x.*|*", "x.*", "*"}, {"*|max*", "*", "max*"}, {"a|*|*", "a", "*|*"},
      {"|", "", ""},         {"x.*", "", ""},         {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(splitPatternKey(c.key), std::make_pair(c.first, c.second)) << c.key;
  }
}

TEST(GetDuplicates, RepeatedFirstsWithTheirFixes) {
  struct Case {
    const char* name;
    PatternManager manager;
    int minPatternMatchs;
    int minDuplicates;
    std::vector<DuplicatesResult> want;
  };
  // Pairs (x.left, left), (x.top, top) and (x.bottom, bottom) share key "x.*|*"; for (x.left,
  // left) the repeat (x.left, right) fills "*" with "right" and gives the fix x.right. That single
  // duplicate meets minDuplicates 2, and with minDuplicates 1 the other two pairs are results with
  // no fixes.
  const PatternManager rect = {{"x.left", "x.top", "x.left", "x.bottom"},
                               {"left", "top", "right", "bottom"}};
  // In the sorted-order case the b pairs come first by index, but key "a.*|*" sorts before
  // "b.*|*". With two common parts, (x.maxWidth, maxWidth) gives keys "x.*Width|*Width" and
  // "x.max*|max*"; only the second fits maxDepth, and the third pair's own fix would be
  // x.maxWidth, its own First, so it is dropped.
  const Case cases[] = {
      {"rect(x.left, x.top, x.left, x.bottom)",
       rect,
       2,
       2,
       {{{"x.left", "left"}, {{"x.left", "right", "x.right"}}}}},
      {"too few pairs share the key", rect, 4, 2, {}},
      {"too few duplicates", rect, 2, 3, {}},
      {"no duplicate needed",
       rect,
       2,
       1,
       {{{"x.left", "left"}, {{"x.left", "right", "x.right"}}},
        {{"x.top", "top"}, {}},
        {{"x.bottom", "bottom"}, {}}}},
      {"the repeat is past the shorter list",
       {{"x.left", "x.top", "x.left"}, {"left", "top"}},
       2,
       2,
       {}},
      {"keys in sorted order",
       {{"b.width", "b.height", "a.left", "a.top", "b.width", "a.left"},
        {"width", "height", "left", "top", "depth", "right"}},
       2,
       2,
       {{{"a.left", "left"}, {{"a.left", "right", "a.right"}}},
        {{"b.width", "width"}, {{"b.width", "depth", "b.depth"}}}}},
      {"the fix is cased like the repeated argument",
       {{"p.Left", "p.Top", "p.Left"}, {"left", "top", "right"}},
       2,
       2,
       {{{"p.Left", "left"}, {{"p.Left", "right", "p.Right"}}}}},
      {"a common part at the end",
       {{"srcX", "srcY", "srcX"}, {"x", "y", "z"}},
       2,
       2,
       {{{"srcX", "x"}, {{"srcX", "z", "srcZ"}}}}},
      {"a second pattern with a prefix",
       {{"a.Width", "a.Height", "a.Width"}, {"maxWidth", "maxHeight", "maxDepth"}},
       2,
       2,
       {{{"a.Width", "maxWidth"}, {{"a.Width", "maxDepth", "a.Depth"}}}}},
      {"a parameter that does not fit the second pattern",
       {{"a.Width", "a.Height", "a.Width"}, {"maxWidth", "maxHeight", "minDepth"}},
       2,
       2,
       {}},
      {"a fix equal to the repeated argument",
       {{"a.Width", "a.Height", "a.Width"}, {"maxWidth", "maxHeight", "maxWIDTH"}},
       2,
       2,
       {}},
      {"repeats are compared exactly",
       {{"x.left", "x.top", "X.left"}, {"left", "top", "right"}},
       2,
       2,
       {}},
      {"two common parts give two keys",
       {{"x.maxWidth", "x.maxHeight", "x.maxWidth"}, {"maxWidth", "maxHeight", "maxDepth"}},
       2,
       2,
       {{{"x.maxWidth", "maxWidth"}, {{"x.maxWidth", "maxDepth", "x.maxDepth"}}}}},
      {"keys of one pair",
       {{"x.maxWidth", "x.maxHeight", "x.maxWidth"}, {"maxWidth", "maxHeight", "maxDepth"}},
       1,
       2,
       {{{"x.maxWidth", "maxWidth"}, {{"x.maxWidth", "maxDepth", "x.maxDepth"}}}}},
      {"no names", {{"", ""}, {"left", "top"}}, 2, 2, {}},
      {"no pairs", {{}, {}}, 0, 0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.manager.GetDuplicates(c.minPatternMatchs, c.minDuplicates), c.want) << c.name;
  }
}

TEST(ConfusedOrders, SwappedPairs) {
  struct Case {
    const char* name;
    PatternManager manager;
    int minPartCount;
    int maxDiffPartsCount;
    bool matchSide;
    std::vector<ConfusedOrdersResult> want;
  };
  // With matchSide false the Second leads: firstIndex and lastIndex each share one part with the
  // other pair's First and none with their own, so a = b = 0 and both checks become "*Idx". A
  // maxDiffPartsCount of 0 rejects the pair, since the difference 0 is not below it.
  const PatternManager indexes = {{"lastIdx", "firstIdx"}, {"firstIndex", "lastIndex"}};
  const std::vector<ConfusedOrdersResult> indexesSwapped = {
      {{"lastIdx", "firstIndex"}, {{"firstIdx", "lastIndex"}}}};
  // With the Second leading both checks still read "*Idx"; with the First leading they become
  // "*Index" and "*Pos", which count only when minPartCount 3 exceeds every name's two parts.
  const PatternManager positions = {{"lastIdx", "firstIdx"}, {"firstIndex", "lastPos"}};
  const std::vector<ConfusedOrdersResult> positionsSwapped = {
      {{"lastIdx", "firstIndex"}, {{"firstIdx", "lastPos"}}}};
  // firstIndex shares first and Index with firstIndexIdx, and lastIdx shares last and Idx with
  // lastIdx, so the partner is listed twice. lastIdx already shares Idx with its own check, so the
  // own-match counts differ by 1, which maxDiffPartsCount 1 rejects. With minPartCount 3, "*Idx"
  // against "*IndexIdx" stops the count at the first part.
  const PatternManager twice = {{"lastIdx", "firstIndexIdx"}, {"firstIndex", "lastIdx"}};
  // (B, A) is reported again because the processed list holds a and b, not A. For maxMinFirst the
  // first exchanged parts give "*MinFirst" and "max*Last", which end the count, although the next
  // parts give "maxMin*" on both sides.
  const Case cases[] = {
      {"swapped by word parts", indexes, 3, 4, false, indexesSwapped},
      {"no difference of shared parts is small enough", indexes, 3, 0, false, {}},
      {"the smallest tolerance", indexes, 3, 1, false, indexesSwapped},
      {"in order", {{"firstIdx", "lastIdx"}, {"firstIndex", "lastIndex"}}, 3, 4, false, {}},
      {"exact swap", {{"b", "a"}, {"a", "b"}}, 3, 4, false, {{{"b", "a"}, {{"a", "b"}}}}},
      {"exact swap with the first side leading",
       {{"b", "a"}, {"a", "b"}},
       3,
       4,
       true,
       {{{"b", "a"}, {{"a", "b"}}}}},
      {"exact swap up to case",
       {{"Height", "Width"}, {"width", "height"}},
       3,
       4,
       false,
       {{{"Height", "width"}, {{"Width", "height"}}}}},
      {"every partner of an exact swap",
       {{"b", "a", "a"}, {"a", "b", "b"}},
       3,
       4,
       false,
       {{{"b", "a"}, {{"a", "b"}, {"a", "b"}}}}},
      {"processed leads are compared exactly",
       {{"b", "a", "B"}, {"a", "b", "A"}},
       3,
       4,
       false,
       {{{"b", "a"}, {{"a", "b"}}}, {{"B", "A"}, {{"a", "b"}}}}},
      {"a rotation is no swap", {{"b", "c", "a"}, {"a", "b", "c"}}, 3, 4, false, {}},
      {"longer first list",
       {{"b", "a", "c"}, {"a", "b"}},
       3,
       4,
       false,
       {{{"b", "a"}, {{"a", "b"}}}}},
      {"the partner is past the first list", {{"b"}, {"a", "b"}}, 3, 4, false, {}},
      {"the partner is past the second list", {{"b", "a"}, {"a"}}, 3, 4, false, {}},
      {"no names", {{"", "a"}, {"a", ""}}, 3, 4, false, {}},
      {"a partner without a lead", {{"b", "a"}, {"a", ""}}, 3, 4, false, {}},
      {"checks compared by pattern", positions, 0, 4, false, positionsSwapped},
      {"checks compared by pattern, first side leading", positions, 0, 4, true, {}},
      {"names too short to compare patterns", positions, 3, 4, true, positionsSwapped},
      {"a partner once for each shared part",
       twice,
       4,
       2,
       false,
       {{{"lastIdx", "firstIndex"}, {{"firstIndexIdx", "lastIdx"}, {"firstIndexIdx", "lastIdx"}}}}},
      {"shared parts too different", twice, 4, 1, false, {}},
      {"patterns that differ stop the partner", twice, 3, 2, false, {}},
      {"a differing pattern stops the partner before an equal one",
       {{"maxMinFirst", "maxMinLast"}, {"minLast", "maxFirst"}},
       3,
       4,
       false,
       {}},
      {"names too short to compare patterns at either part",
       {{"maxMinFirst", "maxMinLast"}, {"minLast", "maxFirst"}},
       4,
       4,
       false,
       {{{"maxMinFirst", "minLast"}, {{"maxMinLast", "maxFirst"}, {"maxMinLast", "maxFirst"}}}}},
      {"long names with equal patterns",
       {{"lastItemIdx", "firstItemIdx"}, {"firstItemIndex", "lastItemIndex"}},
       3,
       4,
       false,
       {{{"lastItemIdx", "firstItemIndex"}, {{"firstItemIdx", "lastItemIndex"}}}}},
      {"long names with different patterns",
       {{"lastItemIdx", "firstItemPos"}, {"firstItemIndex", "lastItemIndex"}},
       3,
       4,
       false,
       {}},
      {"long names too short to compare patterns",
       {{"lastItemIdx", "firstItemPos"}, {"firstItemIndex", "lastItemIndex"}},
       4,
       4,
       false,
       {{{"lastItemIdx", "firstItemIndex"}, {{"firstItemPos", "lastItemIndex"}}}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.manager.ConfusedOrders(c.minPartCount, c.maxDiffPartsCount, c.matchSide), c.want)
        << c.name;
  }
}

}  // namespace
}  // namespace quarlo::utils
