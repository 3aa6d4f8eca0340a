/*
 * Table tests for ValidateRulesFlag and ValidateFailsFlag. Both run through expectOutcome, which
 * checks the exact error text and that the error has the InvalidFlag type.
 */
#include "analyzer/analyzerCli/selection_flags.h"

#include <gtest/gtest.h>

#include "analyzer/analyzerCli/invalid_flag.h"

namespace quarlo::analyzerCli {
namespace {

// One set of entries and the expected error text; a null error means the entries must be accepted.
struct selectionCase {
  std::vector<std::string> entries;
  const char* error;  // nullptr when the entries are accepted
};

void expectOutcome(analyzerErrors::Error (*validate)(const std::vector<std::string>&),
                   const selectionCase& c) {
  std::string shown;
  // The brackets show leading and trailing spaces in the failure message, which matter in rows
  // such as " GA=on".
  for (const auto& entry : c.entries) shown += "[" + entry + "]";
  auto err = validate(c.entries);
  if (c.error == nullptr) {
    EXPECT_EQ(err, nullptr) << shown << ": " << err->Error();
    return;
  }
  ASSERT_NE(err, nullptr) << shown;
  // Besides the text, the error must be an InvalidFlag, so a test fails if some other error type
  // carries the same message.
  EXPECT_NE(dynamic_cast<const InvalidFlag*>(err.get()), nullptr) << shown;
  EXPECT_EQ(err->Error(), c.error) << shown;
}

TEST(ValidateRulesFlagTest, ChecksIdentitiesAndLeavesStatesAlone) {
  // The state is never checked ("maybe", or empty). When several entries are bad, the first one
  // decides the message, as the {"GA=on", "V8001"} row shows.
  const selectionCase cases[] = {
      {{"V8001=off", "GA=on"}, nullptr},
      {{"ALL=off", "OWASP=on", "V5901=on"}, nullptr},
      {{"V8001-V8010=off"}, nullptr},
      {{"V8001 - V8002 =on"}, nullptr},
      {{"V8001=maybe"}, nullptr},
      {{"V8001="}, nullptr},
      {{}, nullptr},
      {{"V8001"},
       "Invalid 'rules' flag. The entry 'V8001' must have the form IDENTITY=STATE, for example "
       "V8001=off."},
      {{"V8001=on=off"},
       "Invalid 'rules' flag. The entry 'V8001=on=off' must have the form IDENTITY=STATE, for "
       "example V8001=off."},
      {{""},
       "Invalid 'rules' flag. The entry '' must have the form IDENTITY=STATE, for example "
       "V8001=off."},
      {{"GA=on", "V8001"},
       "Invalid 'rules' flag. The entry 'V8001' must have the form IDENTITY=STATE, for example "
       "V8001=off."},
      {{"V9999=on"}, "Invalid flag. Rule 'V9999' does not exist."},
      {{"V8001-V9999=on"}, "Invalid flag. Rule 'V9999' does not exist."},
      {{"V8001-=on"}, "Invalid flag. Rule '' does not exist."},
      {{"FOO=on"}, "Invalid 'rules' flag. Mode 'FOO' does not exist."},
      {{"ga=on"}, "Invalid 'rules' flag. Mode 'ga' does not exist."},
      {{" GA=on"}, "Invalid 'rules' flag. Mode ' GA' does not exist."},
      {{"=on"}, "Invalid 'rules' flag. Mode '' does not exist."},
      {{"V=on"}, "Invalid 'rules' flag. Mode 'V' does not exist."},
  };
  for (const auto& c : cases) expectOutcome(ValidateRulesFlag, c);
}

TEST(ValidateFailsFlagTest, AcceptsAllAndFailureCodesOnly) {
  // Wrong input is sorted by shape: a code-like identity outside the accepted set gives "Fail …
  // does not exist" (even "V8001"), and anything else gives the "Mode" message. In the last row
  // "X" is reported because it comes before "V090".
  const selectionCase cases[] = {
      {{"V083=off"}, nullptr},
      {{"V081-V083=on"}, nullptr},
      {{"ALL=off", "V089=on", "V088-V089=maybe"}, nullptr},
      {{"V083"},
       "Invalid 'fails' flag. The entry 'V083' must have the form IDENTITY=STATE, for example "
       "V081=off."},
      {{"V083=on=off"},
       "Invalid 'fails' flag. The entry 'V083=on=off' must have the form IDENTITY=STATE, for "
       "example V081=off."},
      {{"V090=on"}, "Invalid 'fails' flag. Fail 'V090' does not exist."},
      {{"V080=on"}, "Invalid 'fails' flag. Fail 'V080' does not exist."},
      {{"V089-V081=on"}, "Invalid 'fails' flag. Fail 'V089-V081' does not exist."},
      {{"V081-V083-V085=on"}, "Invalid 'fails' flag. Fail 'V081-V083-V085' does not exist."},
      {{"V8001=on"}, "Invalid 'fails' flag. Fail 'V8001' does not exist."},
      {{"X=on"}, "Invalid 'fails' flag. Mode 'X' does not supported."},
      {{"GA=on"}, "Invalid 'fails' flag. Mode 'GA' does not supported."},
      {{" V083=on"}, "Invalid 'fails' flag. Mode ' V083' does not supported."},
      {{"V083=on", "X=on", "V090=on"}, "Invalid 'fails' flag. Mode 'X' does not supported."},
  };
  for (const auto& c : cases) expectOutcome(ValidateFailsFlag, c);
}

}  // namespace
}  // namespace quarlo::analyzerCli
