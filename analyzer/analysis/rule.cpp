/*
 * Defines FailRule, which turns a message into a thrown RuleFailure.
 */
#include "analyzer/analysis/rule.h"

namespace quarlo::analysis {

void FailRule(const std::string& message) { throw RuleFailure(message); }

}  // namespace quarlo::analysis
