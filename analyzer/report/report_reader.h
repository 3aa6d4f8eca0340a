// Reading a JSON report back, for the commands that build suppress files from
// reports and filter reports.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "analyzer/analyzerErrors/kinds.h"
#include "analyzer/report/report.h"

namespace quarlo::report {

// JsonReportResult is a decoded report, or the error that stopped decoding.
struct JsonReportResult {
  JsonReport report;
  analyzerErrors::Error error;
};

// ParseJSONReport decodes text leniently, as reports written by other tools
// require: keys match without regard to the case of ASCII letters, unknown keys
// are ignored, missing keys and null values leave their fields at their
// defaults (a null hash or list stays absent), and invalid UTF-8 in strings
// becomes U+FFFD. Malformed JSON, trailing data and values of the wrong type
// or range fail with an error that names sourceName and the line and column or
// the key path (such as warnings[0].level).
JsonReportResult ParseJSONReport(std::string_view text, std::string_view sourceName);

// kMaxReportBytes bounds a report read, so that a device such as /dev/zero or
// an endless stream on standard input ends in an error, not in exhausted
// memory. Reports of real runs are some megabytes; 1 GiB leaves room for a
// report of many millions of warnings.
inline constexpr size_t kMaxReportBytes = size_t{1} << 30;

// ReadJSONReport reads the report at path and decodes it with ParseJSONReport.
// "-" reads standard input to its end and decodes only its first JSON value.
// More than maxBytes fail with an error that names the source and the limit.
JsonReportResult ReadJSONReport(const std::string& path, size_t maxBytes = kMaxReportBytes);

// KeyMatches reports whether a document's key stands for the field name, as
// the reader matches keys: equal without regard to ASCII letter case.
bool KeyMatches(std::string_view key, std::string_view name);

// JsonParseDetail is the JSON parser's description of a failure (the what()
// of its exception) without the parser's internal tag, such as
// "[json.exception.parse_error.101] ", cut to 200 bytes and made valid UTF-8.
std::string JsonParseDetail(std::string_view what);

}  // namespace quarlo::report
