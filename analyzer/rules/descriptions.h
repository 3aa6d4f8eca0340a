// What a person reading a report is told about each rule: a one-line summary
// and a help text, kept beside the catalogue so that every catalogued code has
// them, and the same for the records of files that could not be analysed.
#pragma once

#include <string_view>
#include <vector>

namespace quarlo::rules {

// RuleDescription describes one rule code for readers of a converted report.
struct RuleDescription {
  std::string_view Code;
  std::string_view Summary;  // one short line, no final period
  std::string_view Help;     // what the rule finds, why it matters and what to do
  int DefaultLevel = 2;      // the certainty level (1 to 3) that most of its warnings carry
};

// RuleDescriptions returns the description of every catalogued rule, in
// registry order.
const std::vector<RuleDescription>& RuleDescriptions();

// FailRecordDescriptions returns the descriptions of the records that stand
// for files whose analysis failed (V081, V082, V083). They have no level.
const std::vector<RuleDescription>& FailRecordDescriptions();

// IsFailRecord reports whether code is one of the fail-record codes.
bool IsFailRecord(std::string_view code);

// FindRuleDescription returns the description of a catalogued rule or of a
// fail record, or nullptr for an unknown code.
const RuleDescription* FindRuleDescription(std::string_view code);

}  // namespace quarlo::rules
