// The raw warning record: one warning as the IDE mode streams it, one record
// per line, while the analysis runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/analysis/diagnostic.h"

namespace quarlo::report {

// kRawRecordVersion is the "version" of every raw record.
inline constexpr int64_t kRawRecordVersion = 2;

// RawJsonRegion is one position of a warning within one file.
struct RawJsonRegion {
  uint64_t startLine = 0;
  uint64_t endLine = 0;      // omitted when 0
  uint64_t startColumn = 0;  // omitted when 0
  uint64_t endColumn = 0;    // omitted when 0
  int32_t prevLineHash = 0;
  int32_t currLineHash = 0;
  int32_t nextLineHash = 0;
};

// RawJsonSourceLocation gathers the positions of a warning in one file.
struct RawJsonSourceLocation {
  std::string file;  // relative to the source-tree root marker when possible
  std::vector<RawJsonRegion> regions;
};

// RawJsonLog is one warning of the IDE stream.
struct RawJsonLog {
  int64_t version = kRawRecordVersion;
  std::string code;
  std::string message;
  int64_t level = 0;
  std::vector<RawJsonSourceLocation> sourceLocations;
  bool falseAlarm = false;                // omitted when false
  uint64_t cwe = 0;                       // omitted when 0
  std::string sastIds;                    // omitted when empty
  std::vector<std::string> suppressedBy;  // omitted when empty
};

// GetRawJsonLog returns the raw record of diagnostic. Positions are grouped by
// file in the order in which the files first appear, each group keeping the
// order of its positions; a diagnostic without positions gets one empty one.
RawJsonLog GetRawJsonLog(std::string_view sourceTreeRoot, const analysis::Diagnostic& diagnostic);

// EncodeRawJsonLog renders record on a single line without white space.
std::string EncodeRawJsonLog(const RawJsonLog& record);

}  // namespace quarlo::report
