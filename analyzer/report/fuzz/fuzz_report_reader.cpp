// A fuzz target for the report reader of the suppress and filter-suppressed
// commands, given the input as text, as a file and on standard input. Beyond
// "no crash" it checks that
//   - a refused report gets an error that starts with the name of its source;
//   - an accepted report, written again and read back, gives the same text;
//   - a file and standard input give what the text gives, except that
//     standard input may accept a report followed by trailing data.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "analyzer/report/report.h"
#include "analyzer/report/report_reader.h"

namespace {

using quarlo::report::EncodeJSONReport;
using quarlo::report::JsonReportResult;
using quarlo::report::ParseJSONReport;
using quarlo::report::ReadJSONReport;

void require(bool condition) {
  if (!condition) std::abort();
}

// memoryFile returns a descriptor of an unnamed file holding bytes, at its start.
int memoryFile(std::string_view bytes) {
  int fd = memfd_create("report", MFD_CLOEXEC);
  require(fd >= 0);
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    require(n > 0);
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  require(lseek(fd, 0, SEEK_SET) == 0);
  return fd;
}

// readThroughStdin reads bytes with standard input replaced by a file.
JsonReportResult readThroughStdin(std::string_view bytes) {
  int saved = dup(STDIN_FILENO);
  int fd = memoryFile(bytes);
  require(saved >= 0 && dup2(fd, STDIN_FILENO) == STDIN_FILENO);
  close(fd);
  JsonReportResult result = ReadJSONReport("-");
  require(dup2(saved, STDIN_FILENO) == STDIN_FILENO);
  close(saved);
  return result;
}

void checkRefused(const JsonReportResult& result, std::string_view source) {
  require(result.error->Error().starts_with(source));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  JsonReportResult parsed = ParseJSONReport(text, "fuzz.json");

  int fd = memoryFile(text);
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  JsonReportResult fromFile = ReadJSONReport(path);
  close(fd);
  JsonReportResult fromStdin = readThroughStdin(text);

  if (parsed.error != nullptr) {
    checkRefused(parsed, "\"fuzz.json\": ");
    checkRefused(fromFile, "\"" + path + "\": ");
    if (fromStdin.error != nullptr) checkRefused(fromStdin, "standard input: ");
    return 0;
  }
  require(fromFile.error == nullptr && fromStdin.error == nullptr);
  const std::string encoded = EncodeJSONReport(parsed.report);
  require(EncodeJSONReport(fromFile.report) == encoded);
  require(EncodeJSONReport(fromStdin.report) == encoded);

  JsonReportResult again = ParseJSONReport(encoded, "again.json");
  require(again.error == nullptr);
  require(EncodeJSONReport(again.report) == encoded);
  return 0;
}
