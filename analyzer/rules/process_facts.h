// Facts that some rules keep for the whole process, built by the run before
// the first file is analysed so that they do not depend on which worker
// thread comes first.
#pragma once

#include <map>
#include <string>

namespace quarlo::gomodel::types {
struct Info;
}  // namespace quarlo::gomodel::types

namespace quarlo::rules {

// BuildProcessFacts builds, for the rules that rules enables (a rule code to
// whether it is on, as the final settings hold it), the facts they keep for
// the process, from info: the type information of the package of the run's
// first file. Later calls change nothing.
void BuildProcessFacts(const std::map<std::string, bool>& rules, const gomodel::types::Info* info);

}  // namespace quarlo::rules
