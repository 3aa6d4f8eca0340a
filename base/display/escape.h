// Text from outside (file names, tool output) made safe to show: a control
// character written to a terminal can move the cursor, recolour the screen or
// retitle the window, and one written to a log does the same when it is read.
#pragma once

#include <string>
#include <string_view>

namespace quarlo::base::display {

// Breaks says what Escape does with line feeds and tabs.
enum class Breaks {
  kEscape,  // escape them too: a name shown inside a line must stay on that line
  kKeep,    // keep them: a whole message keeps its own layout
};

// Escape returns text with every C0 control character, DEL, C1 control
// character and byte that is not valid UTF-8 written as a backslash escape
// in the style of Go's quoted strings: \a \b \f \n \r \t \v for those seven,
// \xHH for the other C0 controls, DEL and invalid bytes, and \u0080 to
// \u009f for the C1 controls. Everything else, backslashes included, is kept
// as it is, so that ordinary text is shown unchanged; the result is for people
// to read, not to be parsed back.
std::string Escape(std::string_view text, Breaks breaks = Breaks::kEscape);

}  // namespace quarlo::base::display
