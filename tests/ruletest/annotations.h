// The `// want` annotations of rule fixtures.
//
// An annotation ends a line of Go source and lists the warnings that the
// line must raise, each a rule code with optional parts after it:
//
//	x := a == a // want V8001
//	x := a == a // want V8001:1 "Identical sub-expressions 'a' .*"
//	if c { // want V8004 `.*Check lines: 9, 7\.` @-2
//
// `:N` is the level; a double-quoted or back-quoted text is an RE2 pattern
// that must match the whole message the report shows (in a double-quoted
// one, \" stands for a quote and \\ for a backslash; every other backslash
// is left for the pattern); `@+N` and `@-N` name, in order, the lines of the
// warning's further positions, relative to the annotated line. A part left
// out is not checked; several codes on one line ask for several warnings.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarlo::ruletest {

// Expectation is one warning that an annotation asks for.
struct Expectation {
  std::string file;  // relative to the fixture directory
  int line = 0;
  std::string code;
  std::optional<int> level;            // any level when absent
  std::optional<std::string> message;  // a pattern of the whole message; any when absent
  // The offsets from line of the further positions' lines, in order; the
  // further positions are not checked when absent.
  std::optional<std::vector<int>> furtherOffsets;
};

// Annotations is what ParseWantAnnotations found in one file.
struct Annotations {
  std::vector<Expectation> expected;
  std::vector<std::string> malformed;  // "file:line: ..." for every unreadable annotation
};

// ParseWantAnnotations reads the `// want` annotations of source, the text of file.
Annotations ParseWantAnnotations(std::string_view source, const std::string& file);

// Describe spells want as an annotation would: "V8001:2 \"pattern\" @-2".
std::string Describe(const Expectation& want);

}  // namespace quarlo::ruletest
