// The false-alarm mark: a comment such as //-V8001 on a warning's line tells
// that the user has judged that warning of that rule a false alarm.
#pragma once

#include <string_view>

namespace quarlo::analysis {

// IsFalseAlarm reports whether line carries a false-alarm comment for the rule
// code: a piece after some "//" that starts with "-V" followed by decimal
// digits (of any script) which, after the "V", spell code exactly. Text may
// follow the digits; "-v" and "// -V" do not count, and //-V80011 does not
// mark V8001.
bool IsFalseAlarm(std::string_view line, std::string_view code);

}  // namespace quarlo::analysis
