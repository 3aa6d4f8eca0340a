/*
 * Pairs analyzer diagnostics with `// want` expectations and reports whatever is left over.
 * satisfies decides whether one diagnostic meets one expectation. bipartite records every such
 * pair and finds a largest matching by augmenting paths. MatchWarnings turns each unpaired
 * diagnostic into an "unexpected warning" text and each unpaired expectation into a "missing
 * warning" text. A diagnostic's file and line are those of its first position, with the file made
 * relative to the fixture directory.
 */
#include "tests/ruletest/match.h"

#include <re2/re2.h>

#include <functional>

namespace quarlo::ruletest {
namespace {

using analysis::Diagnostic;

// dir and one slash are removed only when path lies under dir. "/m/x.go" under "/m" gives "x.go";
// any other path stays as it is.
std::string relativeTo(const std::string& path, const std::string& dir) {
  std::string prefix = dir.ends_with("/") ? dir : dir + "/";
  return path.starts_with(prefix) ? path.substr(prefix.size()) : path;
}

std::string fileOf(const Diagnostic& d, const std::string& dir) {
  return d.Positions.empty() ? "" : relativeTo(d.Positions[0].File, dir);
}

int lineOf(const Diagnostic& d) {
  return d.Positions.empty() ? 0 : static_cast<int>(d.Positions[0].StartLine);
}

bool furtherPositionsFit(const Expectation& want, const Diagnostic& d) {
  if (!want.furtherOffsets) return true;
  const std::vector<int>& offsets = *want.furtherOffsets;
  if (d.Positions.size() != offsets.size() + 1) return false;
  for (size_t i = 0; i < offsets.size(); ++i) {
    const analysis::Position& at = d.Positions[i + 1];
    // A further position in another file never fits, because the offsets count lines of the
    // annotated file.
    if (at.File != d.Positions[0].File) return false;
    if (static_cast<int>(at.StartLine) != want.line + offsets[i]) return false;
  }
  return true;
}

bool satisfies(const Diagnostic& d, const Expectation& want, const std::string& dir) {
  // The exact fields are compared first, so the regex only runs for a warning on the right file,
  // line and code.
  if (want.code != d.Rule || want.line != lineOf(d) || want.file != fileOf(d, dir)) return false;
  if (want.level && *want.level != d.Level) return false;
  // FullMatch needs the pattern to cover the whole message: "b" fails on "a b c", while "a .* c"
  // passes.
  if (want.message && !RE2::FullMatch(d.Message, *want.message)) return false;
  return furtherPositionsFit(want, d);
}

// bipartite finds a largest set of (warning, expectation) pairs in which
// each warning satisfies its expectation: a greedy first fit could spend a
// loose expectation on the warning that a stricter one needed.
class bipartite {
 public:
  bipartite(const std::vector<Expectation>& expected, const std::vector<Diagnostic>& found,
            const std::string& dir)
      : edges_(found.size()), owner_(expected.size(), kNone) {
    for (size_t w = 0; w < found.size(); ++w) {
      for (size_t e = 0; e < expected.size(); ++e) {
        if (satisfies(found[w], expected[e], dir)) edges_[w].push_back(e);
      }
    }
    for (size_t w = 0; w < found.size(); ++w) {
      // seen is reset for each warning, so one augmenting search visits each expectation at most
      // once.
      std::vector<bool> seen(expected.size(), false);
      augment(w, seen);
    }
  }

  // Owner is the warning paired with expectation e, or kNone.
  size_t Owner(size_t e) const { return owner_[e]; }
  // kNone marks an expectation that no warning has taken yet.
  static constexpr size_t kNone = static_cast<size_t>(-1);

 private:
  bool augment(size_t w, std::vector<bool>& seen) {
    for (size_t e : edges_[w]) {
      if (seen[e]) continue;
      seen[e] = true;
      // w takes e if e is free, or if e's current warning can move to another expectation it
      // satisfies. Example: warning "second" first takes the loose expectation; warning "first"
      // can only use that one, so "second" is moved to the "second" pattern and both end up
      // paired.
      if (owner_[e] == kNone || augment(owner_[e], seen)) {
        owner_[e] = w;
        return true;
      }
    }
    return false;
  }

  std::vector<std::vector<size_t>> edges_;  // per warning, the expectations it satisfies
  std::vector<size_t> owner_;
};

// Positions after the first are listed so an unexpected warning shows where its extra positions
// landed.
std::string furtherLines(const Diagnostic& d) {
  if (d.Positions.size() < 2) return "";
  std::string text = " (further positions at lines";
  for (size_t i = 1; i < d.Positions.size(); ++i) {
    text += (i == 1 ? " " : ", ") + std::to_string(d.Positions[i].StartLine);
  }
  return text + ")";
}

}  // namespace

std::vector<std::string> MatchWarnings(const std::vector<Expectation>& expected,
                                       const std::vector<Diagnostic>& found,
                                       const std::string& dir) {
  bipartite pairs(expected, found, dir);
  // paired is indexed by warning, the reverse of Owner's map from expectation to warning.
  std::vector<bool> paired(found.size(), false);
  std::vector<std::string> problems;
  for (size_t e = 0; e < expected.size(); ++e) {
    if (pairs.Owner(e) != bipartite::kNone) paired[pairs.Owner(e)] = true;
  }
  for (size_t w = 0; w < found.size(); ++w) {
    if (paired[w]) continue;
    const Diagnostic& d = found[w];
    problems.push_back(fileOf(d, dir) + ":" + std::to_string(lineOf(d)) + ": unexpected warning " +
                       d.Rule + " (level " + std::to_string(d.Level) + "): " + d.Message +
                       furtherLines(d));
  }
  for (size_t e = 0; e < expected.size(); ++e) {
    if (pairs.Owner(e) != bipartite::kNone) continue;
    const Expectation& want = expected[e];
    problems.push_back(want.file + ":" + std::to_string(want.line) + ": missing warning " +
                       Describe(want));
  }
  return problems;
}

}  // namespace quarlo::ruletest
