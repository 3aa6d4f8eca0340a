// Writing a whole buffer to a file descriptor.
#pragma once

#include <string_view>

namespace quarlo::base::sys {

// WriteAll writes every byte of bytes to fd, going on after partial writes and
// interrupted calls. Returns 0, or the errno value of the write that failed.
int WriteAll(int fd, std::string_view bytes);

}  // namespace quarlo::base::sys
