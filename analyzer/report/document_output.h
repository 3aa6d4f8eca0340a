// Writing a finished JSON document to its destination: a file, replaced whole,
// or standard output.
#pragma once

#include <string>
#include <string_view>

#include "analyzer/analyzerErrors/kinds.h"

namespace quarlo::report {

// kStdoutPath names standard output as a destination.
inline constexpr std::string_view kStdoutPath = "-";

// PathError is a failed file-system operation on a path; its text reads like
// "open /x/report.json: no such file or directory".
class PathError : public analyzerErrors::ErrorValue {
 public:
  PathError(std::string op, std::string path, int errnoValue);

  const std::string& Op() const { return op_; }
  const std::string& Path() const { return path_; }
  int Errno() const { return errno_; }

  std::string Error() const override;

 private:
  std::string op_;
  std::string path_;
  int errno_;
};

// IsNotExist reports whether err, or an error it wraps, is a PathError caused
// by a missing file or directory.
bool IsNotExist(const analyzerErrors::Error& err);

// WriteDocument writes document to path with permissions 0644. A regular file
// is replaced atomically through a temporary file in the same directory, so a
// failure leaves the old file, or none, but never a partial one; a path that
// names something other than a regular file (a device, a pipe) is written in
// place. For "-" the document goes to standard output in one write, and
// standard output is muted afterwards.
analyzerErrors::Error WriteDocument(const std::string& path, std::string_view document);

// CheckDocumentPath reports whether WriteDocument could write path now, and
// changes nothing there. A regular file, or a path where nothing is yet, is
// tried as the write goes: a temporary file is created beside it and removed.
// Something else (a device, a pipe) is only checked for write permission,
// since opening it may already disturb it (the reader of a pipe would see the
// end of its input); a device that takes the file but refuses what is written,
// such as /dev/full, is found by the write itself. "-" always passes.
analyzerErrors::Error CheckDocumentPath(const std::string& path);

}  // namespace quarlo::report
