/*
 * Checks --rules and --fails entries before they reach the settings layer. validateEntries splits
 * each entry at "=" and passes its identity to a per-flag checker. For --rules, identities that
 * begin like a code are looked up piece by piece in the rule catalog, and anything else must be
 * one of the three group names. For --fails, one regular expression decides. The first bad entry
 * ends the check, and its error names it.
 */
#include "analyzer/analyzerCli/selection_flags.h"

#include <re2/re2.h>

#include <string_view>

#include "analyzer/analyzerCli/invalid_flag.h"
#include "analyzer/pathutil/text.h"
#include "analyzer/rules/catalog.h"

namespace quarlo::analyzerCli {
namespace {

using analyzerErrors::Error;

// An identity counts as code-like when it is a 'V' followed by a digit. This alone decides between
// the "Rule" or "Fail" messages and the "Mode" messages, so "V" by itself is reported as a mode.
bool startsWithCode(std::string_view identity) {
  return identity.size() >= 2 && identity[0] == 'V' && identity[1] >= '0' && identity[1] <= '9';
}

Error checkRuleIdentity(std::string_view identity) {
  if (!startsWithCode(identity)) {
    // Group names are matched exactly, so "ga" or " GA" is an unknown mode.
    if (identity == "ALL" || identity == "GA" || identity == "OWASP") return nullptr;
    return NewInvalidFlag("Invalid 'rules' flag. Mode '" + std::string(identity) +
                          "' does not exist.");
  }
  // Each piece between "-" is looked up on its own, untrimmed; "V8001-=on" gives an empty piece
  // and the message "Rule ''". Only the message trims the piece, and the order of a range's two
  // ends is not checked here.
  for (std::string_view piece : pathutil::SplitAll(identity, '-')) {
    if (rules::CheckIfRulesExist({std::string(piece)}) != nullptr) {
      return NewInvalidFlag("Invalid flag. Rule '" + std::string(pathutil::TrimSpace(piece)) +
                            "' does not exist.");
    }
  }
  return nullptr;
}

Error checkFailIdentity(std::string_view identity) {
  // The range branch allows V081 to V088 as the first code and V081 to V089 as the second, so
  // "V089-V081" does not match. A third part such as "V081-V083-V085" never matches. The
  // expression is built once and reused for every call.
  static const RE2 kFailIdentity(R"(^(ALL|V08[1-9]|V08[1-8]\-V08[1-9])$)");
  if (RE2::FullMatch(identity, kFailIdentity)) return nullptr;
  std::string named(identity);
  if (startsWithCode(identity)) {
    return NewInvalidFlag("Invalid 'fails' flag. Fail '" + named + "' does not exist.");
  }
  return NewInvalidFlag("Invalid 'fails' flag. Mode '" + named + "' does not supported.");
}

// malformedEntry names the entry that is not IDENTITY=STATE, so the user can
// find it in a long list.
Error malformedEntry(std::string_view flag, const std::string& entry, std::string_view example) {
  return NewInvalidFlag("Invalid '" + std::string(flag) + "' flag. The entry '" + entry +
                        "' must have the form IDENTITY=STATE, for example " + std::string(example) +
                        ".");
}

// validateEntries checks that every entry is one identity and one state joined
// by "=", and hands each identity to checkIdentity.
Error validateEntries(std::string_view flag, std::string_view example,
                      const std::vector<std::string>& entries,
                      Error (*checkIdentity)(std::string_view)) {
  for (const std::string& entry : entries) {
    // Exactly two parts are needed. "V8001", "" and "V8001=on=off" are all malformed, while
    // "V8001=" is accepted with an empty state.
    std::vector<std::string_view> parts = pathutil::SplitAll(entry, '=');
    if (parts.size() != 2) return malformedEntry(flag, entry, example);
    if (Error err = checkIdentity(parts[0])) return err;
  }
  return nullptr;
}

}  // namespace

Error ValidateRulesFlag(const std::vector<std::string>& entries) {
  return validateEntries("rules", "V8001=off", entries, checkRuleIdentity);
}

Error ValidateFailsFlag(const std::vector<std::string>& entries) {
  return validateEntries("fails", "V081=off", entries, checkFailIdentity);
}

}  // namespace quarlo::analyzerCli
