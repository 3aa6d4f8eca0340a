// Showing text that comes from outside (a tool's error output, a file name)
// without letting it drive the terminal it is printed on.
#pragma once

#include <string>
#include <string_view>

namespace quarlo::base::text {

// EscapeControls returns text with every control character (U+0000 to U+001F,
// U+007F and U+0080 to U+009F) and every byte that is not part of valid UTF-8
// written as a visible escape: \a \b \t \n \v \f \r as in Go, other ASCII
// controls and invalid bytes as \xNN, the C1 controls as \u00NN. The ASCII
// controls listed in keep (such as "\n\t" for a multi-line message) stay as
// they are. A backslash is not doubled: the result is for reading, not for
// decoding back.
std::string EscapeControls(std::string_view text, std::string_view keep = {});

}  // namespace quarlo::base::text
