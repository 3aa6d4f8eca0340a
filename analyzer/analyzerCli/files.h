// File access for the flag validators.
#pragma once

#include <string>
#include <string_view>

#include "analyzer/analyzerErrors/kinds.h"

namespace quarlo::analyzerCli {

// WorkingDirectory is the current working directory, or why it is unknown.
struct WorkingDirectory {
  std::string path;
  analyzerErrors::Error error;  // set when path could not be determined
};

// CurrentWorkingDirectory asks the operating system for the working directory.
WorkingDirectory CurrentWorkingDirectory();

// ReadFileLimited reads the whole file at path. More than limit bytes fail
// with the text "read PATH: " followed by tooLarge, so that a device such as
// /dev/zero cannot exhaust the memory.
analyzerErrors::Error ReadFileLimited(const std::string& path, size_t limit,
                                      std::string_view tooLarge, std::string& bytes);

// MakeAbsolute joins a relative path to workingDir and cleans the result; an
// absolute path is cleaned only.
std::string MakeAbsolute(std::string_view path, std::string_view workingDir);

}  // namespace quarlo::analyzerCli
