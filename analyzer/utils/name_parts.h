// Splitting identifiers into the words they are made of, for the rules that
// compare names.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quarlo::utils {

// PartHandler rewrites one word part before it is kept, as lower-casing for
// comparisons that ignore case.
using PartHandler = std::function<std::string(std::string_view)>;

// SplitNameIntoParts splits name into runs of letters and runs of numbers
// (Unicode categories L and N), breaking a run of letters where the case
// changes: "fooBar" gives foo, Bar and "parseJSONValue" gives parse, JSON,
// Value. Other characters, such as underscores, only separate parts. With
// ignoreNumbers, numbers are dropped as well and no longer end a part of
// letters by themselves. Each part goes through partHandler, when there is
// one, after the splitting is decided on the unchanged text.
//
// The case-change test reads single bytes as Latin-1: a part that ends in a
// byte that is a lower-case Latin-1 letter ends before an upper-case letter,
// and so does a part before an upper-case letter whose next byte is one.
// For ASCII names that is the plain camel-case rule; elsewhere the split
// depends on the UTF-8 bytes: "εA" splits, since ε ends in the byte B5 (µ
// in Latin-1), while "αA" does not.
std::vector<std::string> SplitNameIntoParts(std::string_view name, bool ignoreNumbers,
                                            const PartHandler& partHandler = nullptr);

// splitByCamelCase splits s before every upper-case letter and around every
// ".", "_" and decimal digit, which stand as parts of their own; the first
// code point always starts the first part. A part that such a split leaves
// empty is kept, so that the parts concatenated give back s: "userName"
// gives user, Name; "x.left" gives x, ".", left; "a_B" gives a, "_", "", B.
std::vector<std::string> splitByCamelCase(std::string_view s);

}  // namespace quarlo::utils
