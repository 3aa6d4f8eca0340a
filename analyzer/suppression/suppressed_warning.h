// The entry of a suppress file, which is also the key that matches warnings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quarlo::suppression {

// SuppressedWarning identifies a warning by what survives edits elsewhere in
// its file: the hashes of its line and the two around it, its rule code, the
// base name of its file and its corrected message. Two warnings with equal
// entries are the same suppressed warning.
struct SuppressedWarning {
  int32_t CodeCurrent = 0;
  int32_t CodeNext = 0;
  int32_t CodePrev = 0;
  std::string ErrorCode;
  std::string FileName;
  std::string Message;
};

// operator< orders entries as they are sorted in a suppress file: by FileName,
// ErrorCode, CodeCurrent, Message, CodePrev and CodeNext. It compares all six
// fields, so it also serves as the ordering of a map keyed by entries.
bool operator<(const SuppressedWarning& a, const SuppressedWarning& b);
bool operator==(const SuppressedWarning& a, const SuppressedWarning& b);

// sortSupressedWarnings sorts entries in the order of operator<.
void sortSupressedWarnings(std::vector<SuppressedWarning>& entries);

// isExcludedCode reports whether warnings of code never get a key, and so are
// never suppressed.
bool isExcludedCode(std::string_view code);

// correctWarningMessage returns the form of message that keys compare: every
// decimal digit of any script becomes "_", so that numbers such as line
// counts may change; a white-space character is dropped at the start and
// after the same character (judged on the original text), and the result is
// trimmed. Invalid UTF-8 reads as U+FFFD, as in a report read back.
std::string correctWarningMessage(std::string_view message);

}  // namespace quarlo::suppression
