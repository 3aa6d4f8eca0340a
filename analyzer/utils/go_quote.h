// Quoting of text as a Go interpreted string literal, as %q prints it.
#pragma once

#include <string>
#include <string_view>

namespace quarlo::utils {

// GoQuote returns text in double quotes with Go's escapes: \" and \\, the
// short escapes for control characters, \xNN for bytes that are not valid
// UTF-8, and \uNNNN for non-printable code points such as U+2028.
std::string GoQuote(std::string_view text);

}  // namespace quarlo::utils
