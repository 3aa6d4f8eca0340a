// Pairing the warnings of a fixture run with the expectations of its
// annotations.
#pragma once

#include <string>
#include <vector>

#include "analyzer/analysis/diagnostic.h"
#include "tests/ruletest/annotations.h"

namespace quarlo::ruletest {

// MatchWarnings pairs each warning with one expectation that it satisfies
// (file, line and code; level, message and further positions where the
// expectation names them), as many pairs as can be made, and returns one
// "file:line: ..." text per warning and per expectation left over. Files are
// taken relative to dir.
std::vector<std::string> MatchWarnings(const std::vector<Expectation>& expected,
                                       const std::vector<analysis::Diagnostic>& found,
                                       const std::string& dir);

}  // namespace quarlo::ruletest
