/*
 * Expands @file arguments into the tokens read from those files, recursively. ExpandResponseFiles
 * copies the first argument unchanged and starts a fresh responseFileState. expandResponseFiles
 * walks the arguments, and expandSingleResponseFile reads, decodes and tokenizes one file, then
 * expands its tokens in turn. The shared state caps the number of files and the total bytes read,
 * and holds the canonical paths of the files being expanded so that cycles are rejected.
 */
#include "analyzer/analyzerCli/response_files.h"

#include <cstdlib>
#include <memory>

#include "analyzer/analyzerCli/files.h"
#include "gomodel/strconv/quote.h"

namespace quarlo::analyzerCli {
namespace {

using analyzerErrors::Error;
using analyzerErrors::NewError;
using analyzerErrors::WrapError;

// canonicalPath identifies a file however it is named: the absolute path with
// symbolic links resolved, else the absolute path, else the path as written.
std::string canonicalPath(const std::string& path) {
  // realpath with a null buffer allocates its result, which the unique_ptr releases with free.
  std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr), &std::free);
  if (resolved != nullptr) return resolved.get();
  WorkingDirectory workingDir = CurrentWorkingDirectory();
  // The fallbacks give a file that realpath cannot resolve a key that can still be compared.
  if (workingDir.error == nullptr) return MakeAbsolute(path, workingDir.path);
  return path;
}

constexpr std::string_view kFileTooLarge = "the file is larger than 16 MiB";
constexpr std::string_view kTotalTooLarge = "the response files hold more than 64 MiB together";
// Ties the messages to the constants, so changing a limit without changing its message stops
// compilation.
static_assert(kMaxResponseFileBytes == size_t{16} << 20 && kMaxResponseBytesTotal == size_t{64}
                                                                                         << 20);

Error checkBudget(const std::string& path, const responseFileState& state) {
  // filesRead counts every file read during the whole expansion, including repeated reads of the
  // same file outside a cycle.
  if (state.filesRead >= kMaxResponseFilesRead) {
    return NewError("too many response files: more than " + std::to_string(kMaxResponseFilesRead) +
                    " were read before " + gomodel::strconv::Quote(path));
  }
  return nullptr;
}

}  // namespace

Error ExpandResponseFiles(const std::vector<std::string>& args,
                          std::vector<std::string>& expanded) {
  expanded.clear();
  if (args.empty()) return nullptr;
  // The first argument is never expanded, even when it starts with '@'.
  expanded.push_back(args.front());
  responseFileState state;
  return expandResponseFiles(std::vector<std::string>(args.begin() + 1, args.end()), state,
                             expanded);
}

Error expandResponseFiles(const std::vector<std::string>& args, responseFileState& state,
                          std::vector<std::string>& expanded) {
  for (const std::string& arg : args) {
    if (!arg.starts_with('@')) {
      expanded.push_back(arg);
      continue;
    }
    // "@x" names the file "x"; a bare "@" gives an empty path.
    if (Error err = expandSingleResponseFile(arg.substr(1), state, expanded)) return err;
  }
  return nullptr;
}

Error expandSingleResponseFile(const std::string& path, responseFileState& state,
                               std::vector<std::string>& expanded) {
  std::string canonical = canonicalPath(path);
  // visited holds only the files on the current recursion path, so a file may be included twice
  // side by side but not inside itself.
  if (state.visited.contains(canonical)) {
    return NewError("infinite recursion detected while expanding response file: " +
                    gomodel::strconv::Quote(path));
  }
  if (Error err = checkBudget(path, state)) return err;
  std::string quoted = gomodel::strconv::Quote(path);
  std::string bytes;
  size_t budget = kMaxResponseBytesTotal - state.bytesRead;
  // When the remaining total is below the per-file cap, it becomes the limit and a file that is
  // too large gets the total message. For example, after 60 MiB have been read, the next file may
  // hold at most 4 MiB.
  Error err = budget < kMaxResponseFileBytes
                  ? ReadFileLimited(path, budget, kTotalTooLarge, bytes)
                  : ReadFileLimited(path, kMaxResponseFileBytes, kFileTooLarge, bytes);
  if (err != nullptr) {
    return WrapError("failed to read response file " + quoted + ": ", err);
  }
  // The counters advance before decoding, so a file that then fails still counts against the
  // limits.
  ++state.filesRead;
  state.bytesRead += bytes.size();
  std::string text;
  if (Error err = decodeResponseFile(bytes, text)) {
    return WrapError("failed to decode response file " + quoted + ": ", err);
  }
  std::vector<std::string> tokens;
  if (Error err = tokenize(text, tokens)) {
    return WrapError("failed to parse response file " + quoted + ": ", err);
  }
  // The file is marked only while its own tokens expand and is unmarked afterwards, whether or not
  // that expansion failed.
  state.visited.insert(canonical);
  err = expandResponseFiles(tokens, state, expanded);
  state.visited.erase(canonical);
  return err;
}

}  // namespace quarlo::analyzerCli
