#include "analyzer/rules/process_facts.h"

#include "analyzer/rules/V8022/interface_methods.h"

namespace quarlo::rules {

void BuildProcessFacts(const std::map<std::string, bool>& rules, const gomodel::types::Info* info) {
  auto on = rules.find("V8022");
  if (on != rules.end() && on->second) V8022_buildNamesOfInterfaceFuncs(info);
}

}  // namespace quarlo::rules
