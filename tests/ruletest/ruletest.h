// The rule-fixture driver: a rule's fixture is a small Go module whose lines
// that must raise a warning end in an annotation such as `// want V8001`,
// `// want V8001 V8002` (two warnings), `// want V8011:2` (with its level) or
// `// want V8001 "Identical .*" @-1` (with its message and further
// positions; see annotations.h). The module is loaded through the real front
// end, analysed with only the rule under test, and the warnings are compared
// with the annotations both ways.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analyzer/analysis/diagnostic.h"
#include "analyzer/analysis/rule.h"
#include "tests/ruletest/annotations.h"

namespace quarlo::ruletest {

// CheckFixture analyses the module in fixtureDir with prototype's rule alone
// and returns one "file:line: ..." text per missing, extra or malformed
// warning; empty when the warnings are exactly those annotated.
std::vector<std::string> CheckFixture(const analysis::Rule& prototype,
                                      const std::string& fixtureDir);

// FixtureDiagnostics analyses the module in fixtureDir with prototype's rule
// alone and returns the diagnostics of the files whose paths end in
// fileSuffix (every file when it is empty), in job order, so that a test can
// look at a warning's texts, level, CWE and positions. A module that does
// not load, and a file whose analysis fails, are test failures.
std::vector<analysis::Diagnostic> FixtureDiagnostics(const analysis::Rule& prototype,
                                                     const std::string& fixtureDir,
                                                     const std::string& fileSuffix = "");

// FixtureDiagnosticsWithoutTypes is FixtureDiagnostics of every file with
// the packages' type information withheld, as a rule sees code that the type
// checker could not follow.
std::vector<analysis::Diagnostic> FixtureDiagnosticsWithoutTypes(const analysis::Rule& prototype,
                                                                 const std::string& fixtureDir);

// FixtureCases returns the directories under testdataDir that hold a go.mod,
// in name order.
std::vector<std::string> FixtureCases(const std::string& testdataDir);

// ExpectFixtureMatches records a test failure for every text of CheckFixture.
void ExpectFixtureMatches(const analysis::Rule& prototype, const std::string& fixtureDir);

}  // namespace quarlo::ruletest
