// The catalogue of registered rule codes and their groups, in registry order,
// and the expansion of rule selectors into codes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analyzer/analyzerErrors/kinds.h"

namespace quarlo::rules {

// RuleCode is one registered rule: its code and its group ("GA" or "OWASP").
struct RuleCode {
  std::string_view Name;
  std::string_view Group;
};

// RegisteredRuleCodes returns every registered rule in registry order:
// V8001 to V8040, then V5901.
const std::vector<RuleCode>& RegisteredRuleCodes();

// GetSliceSringRules returns the rule codes in registry order.
std::vector<std::string> GetSliceSringRules();

// CheckIfRulesExist fails at the first name that, trimmed of white space, is not
// a registered rule code.
analyzerErrors::Error CheckIfRulesExist(const std::vector<std::string>& names);

// GetRulesFromString expands one selector (a code, a group, "ALL" or a range
// "Vxxxx-Vyyyy") into rule codes.
std::vector<std::string> GetRulesFromString(std::string_view text);

}  // namespace quarlo::rules
