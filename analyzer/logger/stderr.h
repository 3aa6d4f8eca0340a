// Standard error, which carries the failures and is never muted.
#pragma once

#include <string_view>

namespace quarlo::logger {

// PrintStderr writes text to standard error in one piece, with control
// characters escaped as PrintStdout does (line feeds and tabs kept).
void PrintStderr(std::string_view text);

}  // namespace quarlo::logger
