// Reading a file descriptor to its end.
#pragma once

#include <cstddef>
#include <string>

namespace quarlo::base::sys {

// ReadResult is how ReadAll went.
struct ReadResult {
  int error = 0;          // the errno value of the read that failed, or 0
  bool tooLarge = false;  // more than maxBytes came; out holds what came before
};

// ReadAll appends what fd delivers to out until its end, going on after
// interrupted calls, and stops with tooLarge when out would grow beyond
// maxBytes.
ReadResult ReadAll(int fd, size_t maxBytes, std::string& out);

}  // namespace quarlo::base::sys
