// Facts that some rules keep for the whole process, built by the run before
// the first file is analysed so that they do not depend on which worker
// thread comes first.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace quarlo::gomodel::types {
struct Info;
}  // namespace quarlo::gomodel::types

namespace quarlo::rules {

// BuildProcessFacts builds, for the rules that rules enables (a rule code to
// whether it is on, as the final settings hold it), the facts they keep for
// the process, from info: the type information of the package of the run's
// first file. Later calls change nothing.
void BuildProcessFacts(const std::map<std::string, bool>& rules, const gomodel::types::Info* info);

// NeedsProcessFacts reports whether a rule that rules enables keeps facts for
// the process.
bool NeedsProcessFacts(const std::map<std::string, bool>& rules);

// ProcessFactsText writes the facts built so far as text, the same for the
// same facts; empty when none were built.
std::string ProcessFactsText();

// SeedProcessFacts builds the facts from text that ProcessFactsText wrote in
// an earlier process, for the rules that rules enables, and reports whether
// text was well formed. Later calls, and BuildProcessFacts, change nothing.
bool SeedProcessFacts(const std::map<std::string, bool>& rules, std::string_view text);

}  // namespace quarlo::rules
