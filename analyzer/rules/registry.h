// The rule registry: one prototype per registered rule code, in registry order,
// from which every walk takes fresh rule instances.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/analysis/rule.h"
#include "analyzer/config/config.h"

namespace quarlo::rules {

// RuleFactory makes the prototype of one implemented rule.
using RuleFactory = std::unique_ptr<analysis::Rule> (*)();

// ImplementedRule is a rule class registered under the code of its directory.
struct ImplementedRule {
  std::string_view code;
  RuleFactory make;
};

// ImplementedRules lists the rule classes, one per rule directory, in code
// order. A catalogued code that is missing here has no class yet.
const std::vector<ImplementedRule>& ImplementedRules();

// RulePrototypes returns the prototypes of every rule of the catalogue, in
// its order (V8001 to V8040, then V5901). A code whose rule has no
// implementation yet has a prototype that visits nothing. Prototypes only
// answer Name, GetGroup and NewRule; they never visit anything.
const std::vector<std::unique_ptr<analysis::Rule>>& RulePrototypes();

// GetEnabledRules returns a new instance of every prototype whose name maps to
// true in ruleMap (a missing name counts as false), in registry order. Call it
// for every walk of every file, so that no instance is ever shared.
std::vector<std::unique_ptr<analysis::Rule>> GetEnabledRules(
    const std::map<std::string, bool>& ruleMap);

// BuildRuleCatalog lists every registered rule with its group, in registry
// order: the catalogue that the settings select rules from.
std::vector<config::RuleInfo> BuildRuleCatalog();

}  // namespace quarlo::rules
