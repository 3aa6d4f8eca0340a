/*
 * Turns analysis-path globs into RE2 expressions. The pattern is first trimmed, its backslashes
 * become slashes, and doubled slashes are reduced. The scan then turns each run of wildcards into
 * lazy or single-character matches and escapes literal bytes into capture groups. A suffix lets a
 * match end at the path's end or at a separator. GlobToRegexp compiles the text and turns a failed
 * compile into an error.
 */
#include "analyzer/pathutil/glob.h"

#include "analyzer/pathutil/text.h"
#include "gomodel/strconv/quote.h"

namespace quarlo::pathutil {
namespace {

bool isWildcard(char c) { return c == '*' || c == '?'; }

bool isAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// translateWildcards turns one run of wildcards into its expression; a star
// right after another star of the run adds nothing.
std::string translateWildcards(std::string_view run) {
  std::string out;
  // For "*?*" this gives ".*?", then ".", then ".*?" again, because the last star follows a "?"
  // rather than a star.
  for (size_t i = 0; i < run.size(); ++i) {
    if (run[i] == '?') {
      out += '.';
    } else if (i == 0 || run[i - 1] != '*') {
      out += ".*?";
    }
  }
  return out;
}

std::string normalizeGlob(std::string_view pattern) {
  std::string text(TrimSpace(pattern));
  for (char& c : text) {
    if (c == '\\') c = '/';
  }
  // This is one pass, so "///" keeps "//".
  return ReplaceAll(text, "//", "/");
}

}  // namespace

std::string GlobRegexpText(std::string_view pattern) {
  const std::string glob = normalizeGlob(pattern);
  std::string out = "^";
  bool literalSeen = false;
  bool groupOpen = false;
  std::string run;
  for (size_t i = 0; i < glob.size(); ++i) {
    const char c = glob[i];
    if (isWildcard(c)) {
      run += c;
      // Wildcards pile up until the run ends, so "**" is translated once.
      if (i + 1 < glob.size() && isWildcard(glob[i + 1])) continue;
      if (groupOpen) out += ')';
      out += translateWildcards(run);
      // A group is reopened only if a literal came before and more pattern follows. In "*.go" the
      // star opens nothing and the '.' opens the first group; in "a*b" the '(' goes in before "b".
      groupOpen = literalSeen && i + 1 < glob.size();
      if (groupOpen) out += '(';
      run.clear();
      continue;
    }
    if (!literalSeen) {
      out += '(';
      literalSeen = true;
      groupOpen = true;
    }
    // Bytes outside ASCII belong to multi-byte characters and stay literal as they are.
    if (!isAsciiAlnum(c) && static_cast<unsigned char>(c) < 0x80) out += '\\';
    out += c;
  }
  if (groupOpen) out += ')';
  // The match ends at the string's end or continues only past a separator, so "*.go" rejects
  // "a.go.txt" but accepts "x.go/inner".
  out += "($|/.*?$)";
  return out;
}

GlobRegexp GlobToRegexp(std::string_view pattern) {
  RE2::Options options;
  // A bad pattern is reported through the returned error rather than through RE2's log.
  options.set_log_errors(false);
  auto regexp = std::make_shared<const RE2>(GlobRegexpText(pattern), options);
  // Compilation can fail, for example on bytes that are not valid UTF-8; the caller then gets a
  // null regexp.
  if (!regexp->ok()) {
    return {nullptr, analyzerErrors::NewError("invalid regular expression " +
                                              gomodel::strconv::Quote(regexp->pattern()) + ": " +
                                              regexp->error())};
  }
  return {regexp, nullptr};
}

}  // namespace quarlo::pathutil
