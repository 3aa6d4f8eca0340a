// Diagnostics: the resolved form of a warning that the rest of the system
// keeps, filters and writes out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quarlo::analysis {

// Position is one source location of a diagnostic with the hashes of the lines
// around its start line. Lines count from 1 and columns count bytes from 1;
// both are 0 in fail records, which have no real position.
struct Position {
  std::string File;  // as the position table reports it, after line directives
  uint64_t StartLine = 0;
  uint64_t EndLine = 0;
  uint64_t StartColumn = 0;
  uint64_t EndColumn = 0;
  uint32_t CurLineHash = 0;
  uint32_t NextLineHash = 0;
  uint32_t PrevLineHash = 0;
};

// Diagnostic is one finding of a rule, or a fail record ("V081", "V082",
// "V083") for a file that could not be analysed.
struct Diagnostic {
  std::string Rule;  // the rule code
  std::string Message;
  std::vector<Position> Positions;  // at least one
  int Level = 0;                    // certainty 1 (most) to 3 (least); 0 in fail records
  bool FalseAlarmMark = false;
  uint32_t CweId = 0;                     // 0 for none
  std::string SastId;                     // empty for none
  std::vector<std::string> SuppressedBy;  // suppress files listing it, IDE mode only
};

// kMaxVerboseExtraBytes is how much longer than the short message a detailed
// text may be and still be shown.
inline constexpr int64_t kMaxVerboseExtraBytes = 60;

// ChooseMessage returns verbose unless it is more than kMaxVerboseExtraBytes
// bytes longer than message, in which case the short message is kept.
const std::string& ChooseMessage(const std::string& message, const std::string& verbose);

// ComposeSastId joins owaspId (when not empty) and, when the final settings
// exist and enable security-related issues, the security tags, with ", ".
std::string ComposeSastId(std::string_view owaspId, const std::vector<std::string>& securityTags);

}  // namespace quarlo::analysis
