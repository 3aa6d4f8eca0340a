// The part of a tool's output that an error message quotes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quarlo::base::process {

// kToolMessageBytes bounds what an error quotes of a tool's output: room for
// a toolchain's multi-line explanation, not for a stream of garbage.
inline constexpr size_t kToolMessageBytes = 4096;

// ToolMessage is output as an error may quote it: without leading line ends
// and trailing blanks, with line feeds and tabs kept and every other control
// character and invalid byte escaped, so that a broken tool cannot write to
// the user's terminal through the message; and cut, between two characters,
// where the shown text would pass kToolMessageBytes, the cut marked
// "[cut after 4096 bytes]".
std::string ToolMessage(std::string_view output);

}  // namespace quarlo::base::process
