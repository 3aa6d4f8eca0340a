#include "base/process/tool_message.h"

#include "base/text/escape_controls.h"

namespace quarlo::base::process {
namespace {

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xc0) == 0x80; }

std::string_view trimmed(std::string_view text) {
  size_t begin = text.find_first_not_of("\r\n");
  if (begin == std::string_view::npos) return {};
  size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

}  // namespace

std::string ToolMessage(std::string_view output) {
  std::string_view text = trimmed(output);
  if (text.size() <= kToolMessageBytes) return text::EscapeControls(text, "\n\t");
  // Back off to the start of a UTF-8 sequence, at most three bytes.
  size_t cut = kToolMessageBytes;
  for (int i = 0; i < 3 && cut > 0 && isContinuationByte(text[cut]); ++i) --cut;
  return text::EscapeControls(text.substr(0, cut), "\n\t") + " [cut after " +
         std::to_string(kToolMessageBytes) + " bytes]";
}

}  // namespace quarlo::base::process
