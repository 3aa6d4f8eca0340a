// Response files: arguments of the form @FILE are replaced by the arguments
// that FILE holds, before the command line is parsed.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/analyzerErrors/kinds.h"

namespace quarlo::analyzerCli {

// responseFileState is what one expansion tracks across nested files: the
// canonical paths of the files being expanded (to refuse a file inside
// itself) and the amount read so far (to refuse expansions that never end).
struct responseFileState {
  std::set<std::string> visited;
  size_t filesRead = 0;
  size_t bytesRead = 0;
};

// Limits on one expansion. A file may legally be named twice side by side, so
// nesting alone cannot bound the work: files that each name the next one twice
// double it at every level.
inline constexpr size_t kMaxResponseFileBytes = size_t{16} << 20;
inline constexpr size_t kMaxResponseFilesRead = 1000;
inline constexpr size_t kMaxResponseBytesTotal = size_t{64} << 20;

// ExpandResponseFiles returns args with every argument after the program name
// that starts with "@" replaced by the arguments of the file it names.
analyzerErrors::Error ExpandResponseFiles(const std::vector<std::string>& args,
                                          std::vector<std::string>& expanded);

// expandResponseFiles expands every "@FILE" argument of args, recursively, and
// appends the result to expanded. The first error ends the expansion.
analyzerErrors::Error expandResponseFiles(const std::vector<std::string>& args,
                                          responseFileState& state,
                                          std::vector<std::string>& expanded);

// expandSingleResponseFile appends the arguments contributed by one file.
analyzerErrors::Error expandSingleResponseFile(const std::string& path, responseFileState& state,
                                               std::vector<std::string>& expanded);

// decodeResponseFile turns the bytes of a response file into UTF-8 text. A
// byte-order mark selects UTF-8, UTF-16 LE or UTF-16 BE; without one the bytes
// are UTF-8 and invalid sequences become U+FFFD. Malformed UTF-16 and NUL
// characters are errors.
analyzerErrors::Error decodeResponseFile(std::string_view bytes, std::string& text);

// tokenize splits text into arguments at unquoted white space; single and
// double quotes group characters literally, without escapes.
analyzerErrors::Error tokenize(std::string_view text, std::vector<std::string>& tokens);

}  // namespace quarlo::analyzerCli
