// The text of a failed system call, in the form "op path: reason".
#pragma once

#include <string>
#include <string_view>

namespace quarlo::base::sys {

// SystemErrorText returns op, a blank, path, ": " and the system's reason for
// errnoValue with its first letter in lower case, e.g.
// "mkdir /x: permission denied". The text is for people, so the control
// characters of path are escaped (display::Escape).
std::string SystemErrorText(std::string_view op, std::string_view path, int errnoValue);

}  // namespace quarlo::base::sys
