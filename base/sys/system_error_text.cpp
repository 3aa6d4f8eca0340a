#include "base/sys/system_error_text.h"

#include <cstring>

#include "base/display/escape.h"

namespace quarlo::base::sys {

std::string SystemErrorText(std::string_view op, std::string_view path, int errnoValue) {
  // strerror_r in its GNU form may return a static string instead of filling the buffer.
  char buffer[256] = {};
  std::string reason = ::strerror_r(errnoValue, buffer, sizeof buffer);
  // The system's reasons start with a capital; lower case reads better after the colon.
  if (!reason.empty() && reason[0] >= 'A' && reason[0] <= 'Z') reason[0] += 'a' - 'A';
  std::string text(op);
  text += ' ';
  text += display::Escape(path);
  text += ": ";
  text += reason;
  return text;
}

}  // namespace quarlo::base::sys
