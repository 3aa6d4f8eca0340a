// Glob patterns of analysis-path entries, turned into regular expressions.
#pragma once

#include <re2/re2.h>

#include <memory>
#include <string>
#include <string_view>

#include "analyzer/analyzerErrors/kinds.h"

namespace quarlo::pathutil {

// GlobRegexpText translates a glob into the text of an anchored regular
// expression. "*" matches any text and "?" any one character, "/" included;
// every other byte is literal, and each literal run becomes one capturing
// group. The expression matches the path itself or anything below it.
std::string GlobRegexpText(std::string_view pattern);

// GlobRegexp is the result of GlobToRegexp: a compiled expression, or the
// compilation error and a null expression.
struct GlobRegexp {
  std::shared_ptr<const RE2> regexp;
  analyzerErrors::Error error;
};

// GlobToRegexp compiles the translation of pattern with leftmost-first matching.
GlobRegexp GlobToRegexp(std::string_view pattern);

}  // namespace quarlo::pathutil
