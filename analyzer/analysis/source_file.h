// Reading an analysed source file from disk, as the walks and the warnings do.
#pragma once

#include <string>

#include "analyzer/analyzerErrors/kinds.h"

namespace quarlo::analysis {

// SourceFile is the content of a file, or the failure to read it.
struct SourceFile {
  std::string bytes;
  analyzerErrors::Error error;
};

// ReadSourceFile reads the whole file at path. A directory, a missing file or
// a failed read is an error whose text names the path.
SourceFile ReadSourceFile(const std::string& path);

}  // namespace quarlo::analysis
