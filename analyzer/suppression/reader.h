// Reading suppress files, each at most once per process.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "analyzer/analyzerErrors/kinds.h"
#include "analyzer/suppression/suppression_file.h"

namespace quarlo::suppression {

// kMaxSuppressionFileBytes bounds what is read of a suppress file, so that a
// device or a runaway file ends in an error rather than in exhausted memory.
inline constexpr size_t kMaxSuppressionFileBytes = size_t{256} << 20;

// ReadResult is a suppress file as read, or the error that stopped reading it.
// Exactly one of the two is set.
struct ReadResult {
  std::shared_ptr<const SuppressionFile> file;
  analyzerErrors::SuppressionError error;
};

// readSuppressionFile reads and decodes the suppress file at path. A failure is
// a Suppression_ReadingOrDecodingFileError "An error occurred when reading %q
// suppress file" whose underlying error says what went wrong (the system
// call's failure, or the format). The outcome is kept for the life of the
// process, failures included, and every later call for path returns it again:
// a file is read at most once per run however many steps need it, and a
// failure stays a failure rather than turning into an empty list.
ReadResult readSuppressionFile(const std::string& path);

}  // namespace quarlo::suppression
