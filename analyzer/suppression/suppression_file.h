// The suppress file: a JSON document listing the warnings a user accepted.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/analyzerErrors/kinds.h"
#include "analyzer/suppression/suppressed_warning.h"

namespace quarlo::suppression {

// kSuppressionFileVersion is the "version" written into suppress files.
inline constexpr int64_t kSuppressionFileVersion = 2;

// SuppressionFile is the document of a suppress file. version is the number
// read, whatever it is; encodeSuppressionFile always writes
// kSuppressionFileVersion.
struct SuppressionFile {
  double version = kSuppressionFileVersion;
  std::vector<SuppressedWarning> warnings;
};

// SuppressionFileResult is a decoded suppress file, or why it is not one.
struct SuppressionFileResult {
  SuppressionFile file;
  analyzerErrors::Error error;
};

// parseSuppressionFile decodes text. Keys match without regard to the case of
// ASCII letters and unknown keys are ignored. Malformed JSON and values of a
// wrong type or range fail with "the suppression file has an incorrect
// format: " and what was wrong; a missing or null version, or a list of
// entries none of which has all six keys with non-null values, fail with
// "the suppression file has an incorrect format". Incomplete entries are
// dropped; a document without entries is valid.
SuppressionFileResult parseSuppressionFile(std::string_view text);

// encodeSuppressionFile renders file with two blanks of indentation, the keys
// of each entry in declaration order, and no line feed at the end.
std::string encodeSuppressionFile(const SuppressionFile& file);

}  // namespace quarlo::suppression
