/*
 * Quotes a tool's output for an error: trimmed picks the text to show, and ToolMessage escapes it
 * one character at a time, stopping before the first character whose escaped form would pass
 * kToolMessageBytes.
 */
#include "base/process/tool_message.h"

#include "base/display/escape.h"
#include "base/utf8/utf8.h"

namespace quarlo::base::process {
namespace {

std::string_view trimmed(std::string_view text) {
  size_t begin = text.find_first_not_of("\r\n");
  if (begin == std::string_view::npos) return {};
  size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

}  // namespace

std::string ToolMessage(std::string_view output) {
  std::string_view text = trimmed(output);
  std::string out;
  for (size_t at = 0; at < text.size();) {
    size_t size = std::max<size_t>(utf8::DecodeRune(text, at).size, 1);
    std::string shown = display::Escape(text.substr(at, size), display::Breaks::kKeep);
    // For example, 4095 bytes already shown plus a 3-byte character makes 4098, so that character
    // is left out whole.
    if (out.size() + shown.size() > kToolMessageBytes) {
      return out + " [cut after " + std::to_string(kToolMessageBytes) + " bytes]";
    }
    out += shown;
    at += size;
  }
  return out;
}

}  // namespace quarlo::base::process
