/*
 * Reads a JSON report from a file or standard input and maps it onto the report records,
 * tolerating the key-case differences, unknown keys and nulls of reports written by other tools.
 * ReadJSONReport reads at most a byte limit. parse then repairs invalid UTF-8, parses with
 * nlohmann ordered_json and hands the tree to Decoder. Decoder describes each record as a table of
 * Field entries whose Decode closures write straight into the output record. object matches the
 * document's keys against that table, recursing into nested records and lists and extending the
 * key path used in error messages; any error discards the partly filled report.
 */
#include "analyzer/report/report_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>
#include <vector>

#include "analyzer/report/document_output.h"
#include "base/sys/read_all.h"
#include "base/utf8/utf8.h"
#include "gomodel/strconv/quote.h"

namespace quarlo::report {
namespace {

using Json = nlohmann::ordered_json;
using analyzerErrors::Error;

// kMaxDetailBytes bounds the parser's own description, which can quote a whole
// string token of the input.
constexpr size_t kMaxDetailBytes = 200;

// kStdinPath names standard input as the source of a report.
constexpr std::string_view kStdinPath = "-";

// Decoder maps a parsed document onto the report's records. Every error names
// the source and the path of the offending key, such as warnings[0].level.
class Decoder {
 public:
  // source_ is the quoted or plain source name that prefixes every error message.
  explicit Decoder(std::string source) : source_(std::move(source)) {}

  Error Report(const Json& v, JsonReport& out) const;

 private:
  // Decode reads one value into the field it was made for; path names the value.
  using Decode = std::function<Error(const Json&, const std::string&)>;
  // Member decodes a value into a T.
  template <typename T>
  using Member = Error (Decoder::*)(const Json&, const std::string&, T&) const;

  // Field decodes the value of one key; name is matched without regard to case.
  struct Field {
    std::string_view name;
    Decode decode;
  };

  // into binds a member decoder to one field by reference; the closure is valid only while field
  // and this live, which holds because each Field table is a temporary built and consumed inside a
  // single object call.
  template <typename T>
  Decode into(T& field, Member<T> member) const;
  template <typename T>
  Decode listInto(std::vector<T>& field, Member<T> element) const;
  template <typename T>
  Decode optionalListInto(std::optional<std::vector<T>>& field, Member<T> element) const;

  Error object(const Json& v, const std::string& path, const std::vector<Field>& fields) const;
  template <typename T>
  Error list(const Json& v, const std::string& path, std::vector<T>& out, Member<T> element) const;

  Error string(const Json& v, const std::string& path, std::string& out) const;
  Error boolean(const Json& v, const std::string& path, bool& out) const;
  Error signedInt(const Json& v, const std::string& path, int64_t& out) const;
  Error unsignedInt(const Json& v, const std::string& path, uint64_t& out) const;
  Error lineHash(const Json& v, const std::string& path, std::optional<int32_t>& out) const;

  Error host(const Json& v, const std::string& path, HostConfig& out) const;
  Error target(const Json& v, const std::string& path, TargetConfig& out) const;
  Error configuration(const Json& v, const std::string& path, AnalysisConfigurations& out) const;
  Error warning(const Json& v, const std::string& path, JsonWarning& out) const;
  Error position(const Json& v, const std::string& path, JsonWarningPosition& out) const;
  Error navigation(const Json& v, const std::string& path, JsonNavigationInfo& out) const;

  Error typeError(const std::string& path, const Json& v, std::string_view expected) const;
  Error rangeError(const std::string& path, const Json& v, std::string_view type) const;

  std::string source_;
};

// Objects, and any other type, fall to the default branch; the phrase fills "holds X where Y is
// expected" in typeError.
std::string describe(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "an integer";
    case Json::value_t::number_float:
      return "a fractional number";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array";
    default:
      return "an object";
  }
}

// The key comes from the document, not from the field table, so errors keep the document's
// spelling, as in "Warnings[1].FalseAlarm"; at the root the path is just the key.
std::string childPath(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string describePath(const std::string& path) {
  return path.empty() ? "the document" : gomodel::strconv::Quote(path);
}

Error Decoder::typeError(const std::string& path, const Json& v, std::string_view expected) const {
  return analyzerErrors::NewError(source_ + ": " + describePath(path) + " holds " + describe(v) +
                                  " where " + std::string(expected) + " is expected");
}

// Range errors quote the value as dumped JSON, as in "holds -1, outside the range of an unsigned
// integer".
Error Decoder::rangeError(const std::string& path, const Json& v, std::string_view type) const {
  return analyzerErrors::NewError(source_ + ": " + describePath(path) + " holds " + v.dump() +
                                  ", outside the range of " + std::string(type));
}

Error Decoder::object(const Json& v, const std::string& path,
                      const std::vector<Field>& fields) const {
  if (v.is_null()) return nullptr;
  if (!v.is_object()) return typeError(path, v, "an object");
  // Keys are taken in document order, and each is decoded by the first field it matches. Keys that
  // match no field are skipped without being inspected, so deep nesting under an unknown key costs
  // nothing here. If two keys differ only in case, both are decoded and the later one wins.
  for (const auto& [key, member] : v.items()) {
    for (const Field& field : fields) {
      if (!KeyMatches(key, field.name)) continue;
      if (Error err = field.decode(member, childPath(path, key))) return err;
      break;
    }
  }
  return nullptr;
}

template <typename T>
Error Decoder::list(const Json& v, const std::string& path, std::vector<T>& out,
                    Member<T> element) const {
  // Clearing first makes null yield an empty list and makes a repeated key replace the list rather
  // than append to it.
  out.clear();
  if (v.is_null()) return nullptr;
  if (!v.is_array()) return typeError(path, v, "an array");
  // Elements are sized up front and decoded in place, each with its index appended to the path, as
  // in warnings[0]; the first failing element stops the list.
  out.resize(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    if (Error err = (this->*element)(v[i], path + "[" + std::to_string(i) + "]", out[i])) {
      return err;
    }
  }
  return nullptr;
}

template <typename T>
Decoder::Decode Decoder::into(T& field, Member<T> member) const {
  return [this, &field, member](const Json& value, const std::string& at) {
    return (this->*member)(value, at, field);
  };
}

template <typename T>
Decoder::Decode Decoder::listInto(std::vector<T>& field, Member<T> element) const {
  return [this, &field, element](const Json& value, const std::string& at) {
    return list(value, at, field, element);
  };
}

// optionalListInto keeps a null list absent, as a report read back must
// write it again as null.
template <typename T>
Decoder::Decode Decoder::optionalListInto(std::optional<std::vector<T>>& field,
                                          Member<T> element) const {
  return [this, &field, element](const Json& value, const std::string& at) {
    if (value.is_null()) {
      field.reset();
      return Error();
    }
    // emplace replaces any earlier contents, so an explicit [] stays present and re-encodes as []
    // rather than null.
    return list(value, at, field.emplace(), element);
  };
}

Error Decoder::string(const Json& v, const std::string& path, std::string& out) const {
  if (v.is_null()) return nullptr;
  if (!v.is_string()) return typeError(path, v, "a string");
  out = v.get<std::string>();
  return nullptr;
}

Error Decoder::boolean(const Json& v, const std::string& path, bool& out) const {
  if (v.is_null()) return nullptr;
  if (!v.is_boolean()) return typeError(path, v, "a boolean");
  out = v.get<bool>();
  return nullptr;
}

Error Decoder::signedInt(const Json& v, const std::string& path, int64_t& out) const {
  if (v.is_null()) return nullptr;
  // nlohmann reports signed and unsigned integers alike as number_integer and stores non-negative
  // literals as unsigned, so only an unsigned value can exceed INT64_MAX: 9223372036854775808
  // fails here, while a fractional number already failed the type check.
  if (!v.is_number_integer()) return typeError(path, v, "an integer");
  if (v.is_number_unsigned() && v.get<uint64_t>() > std::numeric_limits<int64_t>::max()) {
    return rangeError(path, v, "a signed 64-bit integer");
  }
  out = v.get<int64_t>();
  return nullptr;
}

Error Decoder::unsignedInt(const Json& v, const std::string& path, uint64_t& out) const {
  if (v.is_null()) return nullptr;
  if (!v.is_number_integer()) return typeError(path, v, "an unsigned integer");
  // A negative literal is parsed as a signed integer, so -1 reaches this line and is reported as
  // out of range rather than as the wrong type.
  if (!v.is_number_unsigned()) return rangeError(path, v, "an unsigned integer");
  out = v.get<uint64_t>();
  return nullptr;
}

Error Decoder::lineHash(const Json& v, const std::string& path, std::optional<int32_t>& out) const {
  // Unlike the other scalars, null resets the hash to absent instead of leaving the old value, so
  // the encoder writes null again.
  if (v.is_null()) {
    out.reset();
    return nullptr;
  }
  int64_t value = 0;
  if (Error err = signedInt(v, path, value)) return err;
  // The writer only emits SignedLineHash results, so 4294967295 is refused here, although the same
  // bits written by this tool appear as -1.
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    return rangeError(path, v, "a signed 32-bit integer");
  }
  out = static_cast<int32_t>(value);
  return nullptr;
}

Error Decoder::navigation(const Json& v, const std::string& path, JsonNavigationInfo& out) const {
  return object(v, path,
                {
                    {"previousLine", into(out.previousLine, &Decoder::lineHash)},
                    {"currentLine", into(out.currentLine, &Decoder::lineHash)},
                    {"nextLine", into(out.nextLine, &Decoder::lineHash)},
                    {"columns", into(out.columns, &Decoder::signedInt)},
                });
}

Error Decoder::position(const Json& v, const std::string& path, JsonWarningPosition& out) const {
  return object(v, path,
                {
                    {"file", into(out.file, &Decoder::string)},
                    {"line", into(out.line, &Decoder::unsignedInt)},
                    {"endLine", into(out.endLine, &Decoder::unsignedInt)},
                    {"column", into(out.column, &Decoder::unsignedInt)},
                    {"endColumn", into(out.endColumn, &Decoder::unsignedInt)},
                    {"navigation", into(out.navigation, &Decoder::navigation)},
                });
}

Error Decoder::warning(const Json& v, const std::string& path, JsonWarning& out) const {
  return object(v, path,
                {
                    {"code", into(out.code, &Decoder::string)},
                    {"level", into(out.level, &Decoder::signedInt)},
                    {"message", into(out.message, &Decoder::string)},
                    {"positions", optionalListInto(out.positions, &Decoder::position)},
                    {"cwe", into(out.cwe, &Decoder::unsignedInt)},
                    {"sastId", into(out.sastId, &Decoder::string)},
                    {"configIdx", into(out.configIdx, &Decoder::signedInt)},
                    {"favorite", into(out.favorite, &Decoder::boolean)},
                    {"falseAlarm", into(out.falseAlarm, &Decoder::boolean)},
                    {"projects", listInto(out.projects, &Decoder::string)},
                });
}

Error Decoder::host(const Json& v, const std::string& path, HostConfig& out) const {
  return object(v, path,
                {
                    {"os", into(out.os, &Decoder::string)},
                    {"arch", into(out.arch, &Decoder::string)},
                });
}

Error Decoder::target(const Json& v, const std::string& path, TargetConfig& out) const {
  return object(v, path,
                {
                    {"os", into(out.os, &Decoder::string)},
                    {"arch", into(out.arch, &Decoder::string)},
                    {"abi", into(out.abi, &Decoder::string)},
                });
}

Error Decoder::configuration(const Json& v, const std::string& path,
                             AnalysisConfigurations& out) const {
  return object(v, path,
                {
                    {"host", into(out.host, &Decoder::host)},
                    {"target", into(out.target, &Decoder::target)},
                    {"veltrixVersion", into(out.veltrixVersion, &Decoder::string)},
                });
}

Error Decoder::Report(const Json& v, JsonReport& out) const {
  // object alone would accept a null document as empty, so the root is checked here: "null" or
  // "[1]" fails with "the document holds ...".
  if (!v.is_object()) return typeError("", v, "an object");
  return object(
      v, "",
      {
          {"version", into(out.version, &Decoder::signedInt)},
          {"interrupted", into(out.interrupted, &Decoder::boolean)},
          {"analysisConfigurations", listInto(out.analysisConfigurations, &Decoder::configuration)},
          {"warnings", optionalListInto(out.warnings, &Decoder::warning)},
      });
}

JsonReportResult parse(std::string_view text, std::string source, bool firstValueOnly) {
  // Invalid UTF-8 is replaced before parsing, so the parser never rejects bad bytes and strings
  // carry the replacement character instead.
  std::string input = base::utf8::ReplaceInvalid(text);
  Json document;
  try {
    // Streaming reads only the first value and leaves anything after it unread, while Json::parse
    // allows nothing but whitespace after the value; trailing data is therefore an error only for
    // text and file input.
    if (firstValueOnly) {
      std::istringstream stream(input);
      stream >> document;
    } else {
      document = Json::parse(input);
    }
  } catch (const nlohmann::json::exception& e) {
    return {{},
            analyzerErrors::NewError(source + ": malformed JSON, " + JsonParseDetail(e.what()))};
  }
  JsonReportResult result;
  result.error = Decoder(std::move(source)).Report(document, result.report);
  // Any decoding error drops the partly filled report, so callers get either a whole report or an
  // empty one together with the error.
  if (result.error != nullptr) result.report = {};
  return result;
}

// limitText names a byte limit for messages, in GiB or MiB when it is whole.
std::string limitText(size_t bytes) {
  // For example, 1<<30 gives "1073741824 bytes (1 GiB)", 3<<20 gives "3145728 bytes (3 MiB)" and
  // 30 gives "30 bytes". GiB is checked first because every multiple of a GiB is also a multiple
  // of a MiB; zero gets no suffix.
  std::string text = std::to_string(bytes) + " bytes";
  if (bytes != 0 && bytes % (size_t{1} << 30) == 0) {
    text += " (" + std::to_string(bytes >> 30) + " GiB)";
  } else if (bytes != 0 && bytes % (size_t{1} << 20) == 0) {
    text += " (" + std::to_string(bytes >> 20) + " MiB)";
  }
  return text;
}

// readAll reads fd to its end, at most maxBytes; errors name path.
Error readAll(int fd, const std::string& path, size_t maxBytes, std::string& out) {
  base::sys::ReadResult read = base::sys::ReadAll(fd, maxBytes, out);
  // Read failures carry errno, as in "read <dir>: is a directory" when path names a directory that
  // open accepted.
  if (read.error != 0) return std::make_shared<PathError>("read", path, read.error);
  if (read.tooLarge) {
    out.clear();
    // The partial data, up to maxBytes of it, is released at once rather than held until the
    // caller drops the string.
    out.shrink_to_fit();
    return analyzerErrors::NewError("read " + path + ": the report is larger than the limit of " +
                                    limitText(maxBytes));
  }
  return nullptr;
}

}  // namespace

bool KeyMatches(std::string_view key, std::string_view name) {
  if (key.size() != name.size()) return false;
  for (size_t i = 0; i < key.size(); ++i) {
    // Only ASCII A to Z are folded, by adding 32; every other byte, including those of multibyte
    // UTF-8, must match exactly. Lengths are compared first because folding never changes length.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(key[i]) != lower(name[i])) return false;
  }
  return true;
}

JsonReportResult ParseJSONReport(std::string_view text, std::string_view sourceName) {
  return parse(text, gomodel::strconv::Quote(sourceName), false);
}

JsonReportResult ReadJSONReport(const std::string& path, size_t maxBytes) {
  std::string text;
  if (path == kStdinPath) {
    // Standard input is named plainly while file names are quoted, and only this source tolerates
    // data after the first value.
    if (Error err = readAll(STDIN_FILENO, "standard input", maxBytes, text)) return {{}, err};
    return parse(text, "standard input", true);
  }
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {{}, std::make_shared<PathError>("open", path, errno)};
  // The descriptor is closed before the error is checked, so it is released on both outcomes.
  Error err = readAll(fd, path, maxBytes, text);
  ::close(fd);
  if (err != nullptr) return {{}, err};
  // The quoted path prefixes decode errors, whereas the open and read errors above use the path as
  // given.
  return parse(text, gomodel::strconv::Quote(path), false);
}

std::string JsonParseDetail(std::string_view what) {
  // The tag is removed only when the text starts with '[' and contains "] ":
  // "[json.exception.parse_error.101] parse error at ..." becomes "parse error at ...".
  if (size_t tagEnd = what.find("] "); what.starts_with('[') && tagEnd != std::string_view::npos) {
    what.remove_prefix(tagEnd + 2);
  }
  // Cutting at 200 bytes can split a multibyte character, which is why ReplaceInvalid runs after
  // the cut; a 250-byte detail becomes its first 200 bytes plus "...".
  std::string detail(what.substr(0, kMaxDetailBytes));
  if (what.size() > kMaxDetailBytes) detail += "...";
  return base::utf8::ReplaceInvalid(detail);
}

}  // namespace quarlo::report
