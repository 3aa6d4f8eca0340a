// A fuzz target for response files: the input is split at "\n----\n" into
// the files r0 to r3 of a scratch directory, and with that directory as the
// working directory the command line "quarlo-golang @r0 last" is expanded.
// The files may name each other, themselves or files that do not exist, so
// nesting, recursion and the limits on files and bytes read are reached. Beyond
// "no crash" it checks that
//   - an accepted expansion keeps the program name first and "last" last, and
//     leaves no argument that starts with "@", none with a NUL and none that
//     is not valid UTF-8;
//   - a refused expansion gets an error naming a response file in quotes.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/analyzerCli/response_files.h"
#include "base/utf8/utf8.h"

namespace {

constexpr std::string_view kSeparator = "\n----\n";
constexpr size_t kFiles = 4;

void require(bool condition) {
  if (!condition) std::abort();
}

// scratchName is the scratch directory of the process, removed at its end.
// It lies in memory where it can: on ext4 a file truncated and written again
// is flushed when it is closed, and in /tmp the files of each input made the
// fuzzer wait for the disk most of the time.
char scratchName[] = "/dev/shm/quarlo-response-fuzz-XXXXXX";
char fallbackName[] = "/tmp/quarlo-response-fuzz-XXXXXX";
const char* scratchPath = scratchName;

void removeScratchDirectory() {
  for (size_t i = 0; i < kFiles; ++i) {
    unlink((std::string(scratchPath) + "/r" + std::to_string(i)).c_str());
  }
  rmdir(scratchPath);
}

// scratchDirectory is a directory of the process's own, made at first use,
// which is the working directory while an input is expanded.
const char* scratchDirectory() {
  static const bool made = [] {
    if (mkdtemp(scratchName) == nullptr) {
      require(mkdtemp(fallbackName) != nullptr);
      scratchPath = fallbackName;
    }
    std::atexit(removeScratchDirectory);
    return true;
  }();
  (void)made;
  return scratchPath;
}

// inScratchDirectory runs step with the scratch directory as the working
// directory and then returns to the one before, which the fuzzer's own paths
// are relative to.
template <typename Step>
void inScratchDirectory(Step step) {
  int previous = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  require(previous >= 0 && chdir(scratchDirectory()) == 0);
  step();
  require(fchdir(previous) == 0);
  close(previous);
}

void writeFile(const std::string& name, std::string_view bytes) {
  int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  require(fd >= 0);
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    require(n > 0);
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  close(fd);
}

// writeFiles writes the pieces of input as r0, r1, ...; the names without a
// piece are removed, so that naming them is a read error.
void writeFiles(std::string_view input) {
  for (size_t i = 0; i < kFiles; ++i) {
    std::string name = "r" + std::to_string(i);
    if (input.data() == nullptr) {
      unlink(name.c_str());
      continue;
    }
    size_t cut = input.find(kSeparator);
    writeFile(name, input.substr(0, cut));
    input =
        cut == std::string_view::npos ? std::string_view() : input.substr(cut + kSeparator.size());
  }
}

bool validUtf8(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    quarlo::base::utf8::DecodedRune r = quarlo::base::utf8::DecodeRune(text, at);
    if (r.rune == quarlo::base::utf8::kRuneError && r.size == 1) return false;
    at += r.size;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> expanded;
  quarlo::analyzerErrors::Error err;
  inScratchDirectory([&] {
    writeFiles(std::string_view(size == 0 ? "" : reinterpret_cast<const char*>(data), size));
    err = quarlo::analyzerCli::ExpandResponseFiles({"quarlo-golang", "@r0", "last"}, expanded);
  });
  if (err != nullptr) {
    const std::string message = err->Error();
    require(message.find("response file") != std::string::npos);
    require(message.find('"') != std::string::npos);
    return 0;
  }
  require(expanded.size() >= 2 && expanded.front() == "quarlo-golang" && expanded.back() == "last");
  for (const std::string& arg : expanded) {
    require(!arg.starts_with('@'));
    require(arg.find('\0') == std::string::npos);
    require(validUtf8(arg));
  }
  return 0;
}
