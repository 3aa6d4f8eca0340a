/*
 * Loads a report from a file or standard input under a byte limit and replaces invalid UTF-8. It
 * decodes the text with the lenient report reader, then parses the same text again as plain JSON.
 * The second parse is used to require keys the reader lets be absent, and the version is checked
 * last. The requirements walk goes document, each warning, each position, and stops at the first
 * missing key. Every error is prefixed with the quoted source name. On any error the returned
 * report is left default-constructed.
 */
#include "analyzer/convert/report_input.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>

#include "analyzer/report/document_output.h"
#include "analyzer/report/report_reader.h"
#include "base/sys/read_all.h"
#include "base/utf8/utf8.h"
#include "gomodel/strconv/quote.h"

namespace quarlo::convert {
namespace {

using analyzerErrors::Error;
using Json = nlohmann::json;

// LoadReport reads standard input instead of a file when the path is exactly this.
constexpr std::string_view kStdinPath = "-";

// member returns the value of key in object v, matched as the report reader
// matches keys, or nullptr when it is missing or null.
const Json* member(const Json& v, std::string_view key) {
  // A non-object has no members. The first name that matches wins, and a null value counts as
  // missing, so "positions":null is reported as having no key.
  if (!v.is_object()) return nullptr;
  for (const auto& [name, value] : v.items()) {
    if (report::KeyMatches(name, key)) return value.is_null() ? nullptr : &value;
  }
  return nullptr;
}

// requirements checks the keys that the lenient reader lets go missing; the
// reader has already checked the types of the keys that are there.
class requirements {
 public:
  // source is the already-quoted name that begins every message.
  explicit requirements(std::string source) : source_(std::move(source)) {}

  Error Document(const Json& v) const {
    if (Error err = require(v, "", {"version", "warnings"})) return err;
    // require has just proven "warnings" present, so the dereference cannot be null.
    const Json& warnings = *member(v, "warnings");
    for (size_t i = 0; i < warnings.size(); ++i) {
      // Each warning's path in messages carries its index, for example "warnings[0]".
      if (Error err = warning(warnings[i], "warnings[" + std::to_string(i) + "]")) return err;
    }
    return nullptr;
  }

 private:
  Error warning(const Json& v, const std::string& path) const {
    if (Error err = require(v, path, {"code", "level", "message", "positions"})) return err;
    // An empty code is refused with the path of the key, such as "warnings[0].code".
    if (member(v, "code")->get_ref<const std::string&>().empty()) {
      return fail(gomodel::strconv::Quote(path + ".code") + " is empty");
    }
    const Json& positions = *member(v, "positions");
    for (size_t i = 0; i < positions.size(); ++i) {
      std::string at = path + ".positions[" + std::to_string(i) + "]";
      // Only "file" and "line" are demanded of a position. Any other keys stay optional.
      if (Error err = require(positions[i], at, {"file", "line"})) return err;
    }
    return nullptr;
  }

  Error require(const Json& v, const std::string& path,
                std::initializer_list<std::string_view> keys) const {
    // The top level is called "the document". Nested values are named by their quoted path, such
    // as "\"warnings[0].positions[1]\"".
    std::string where = path.empty() ? "the document" : gomodel::strconv::Quote(path);
    if (!v.is_object()) return fail(where + " is not an object");
    for (std::string_view key : keys) {
      if (member(v, key) == nullptr) {
        return fail(where + " has no " + gomodel::strconv::Quote(key) + " key");
      }
    }
    return nullptr;
  }

  Error fail(const std::string& text) const {
    // A message reads, for example: "\"r.json\": the document has no \"version\" key, so it is not
    // a report".
    return analyzerErrors::NewError(source_ + ": " + text + ", so it is not a report");
  }

  std::string source_;
};

// readAll reads fd to its end, at most maxBytes; errors name path.
Error readAll(int fd, const std::string& path, size_t maxBytes, std::string& out) {
  base::sys::ReadResult read = base::sys::ReadAll(fd, maxBytes, out);
  // A system error becomes a "read" path error, for example "read <path>: is a directory" for a
  // directory that opened but cannot be read.
  if (read.error != 0) return std::make_shared<report::PathError>("read", path, read.error);
  if (read.tooLarge) {
    return analyzerErrors::NewError("read " + path + ": the report is larger than " +
                                    std::to_string(maxBytes) + " bytes");
  }
  return nullptr;
}

}  // namespace

LoadedReport CheckReportText(std::string_view text, std::string_view sourceName) {
  // Replacing invalid UTF-8 first means both parses below see the same text.
  std::string valid = base::utf8::ReplaceInvalid(text);
  report::JsonReportResult read = report::ParseJSONReport(valid, sourceName);
  // Reader errors, such as malformed JSON or a value of the wrong type, are returned unchanged.
  if (read.error != nullptr) return {{}, read.error};
  std::string source = gomodel::strconv::Quote(sourceName);
  // The reader accepted the document, so it parses again without failing.
  Error err = requirements(source).Document(Json::parse(valid));
  if (err != nullptr) return {{}, err};
  // The version is compared after the key checks, so a missing "version" is reported as a missing
  // key, not as a wrong version.
  if (read.report.version != report::kReportVersion) {
    return {{},
            analyzerErrors::NewError(source + ": the report has version " +
                                     std::to_string(read.report.version) + ", only version " +
                                     std::to_string(report::kReportVersion) + " can be converted")};
  }
  return {std::move(read.report), nullptr};
}

LoadedReport LoadReport(const std::string& path, size_t maxBytes) {
  std::string text;
  if (path == kStdinPath) {
    // Messages name "standard input" rather than "-".
    if (Error err = readAll(STDIN_FILENO, "standard input", maxBytes, text)) return {{}, err};
    return CheckReportText(text, "standard input");
  }
  // O_CLOEXEC keeps the descriptor from passing to child processes.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {{}, std::make_shared<report::PathError>("open", path, errno)};
  Error err = readAll(fd, path, maxBytes, text);
  ::close(fd);
  if (err != nullptr) return {{}, err};
  return CheckReportText(text, path);
}

}  // namespace quarlo::convert
