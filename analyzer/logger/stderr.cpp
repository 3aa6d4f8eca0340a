#include "analyzer/logger/stderr.h"

#include <unistd.h>

#include <cstdio>

#include "base/display/escape.h"
#include "base/sys/write_all.h"

namespace quarlo::logger {

void PrintStderr(std::string_view text) {
  // What the C stream holds must come first.
  std::fflush(stderr);
  // A failure that cannot be printed has nowhere better to go.
  (void)base::sys::WriteAll(STDERR_FILENO,
                            base::display::Escape(text, base::display::Breaks::kKeep));
}

}  // namespace quarlo::logger
