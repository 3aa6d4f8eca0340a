// A fuzz target for the convert command's reader and its three writers: a
// report that the reader accepts is rendered as text, as a SARIF log and as
// an HTML page, in memory. Beyond "no crash" it checks that
//   - a refused report gets an error that starts with the name of its source;
//   - the text has one line per warning and per further position, the counts
//     line and, for an interrupted run, its note, and no control character
//     besides the line ends;
//   - the SARIF log is JSON with one result per warning;
//   - the page is whole and valid UTF-8, and has as many script and style
//     elements as the page of an empty report, so nothing from the report
//     became markup.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "analyzer/convert/html_format.h"
#include "analyzer/convert/report_input.h"
#include "analyzer/convert/sarif_format.h"
#include "analyzer/convert/text_format.h"
#include "base/utf8/utf8.h"

namespace {

using namespace quarlo::convert;
using quarlo::report::JsonReport;

// kWorkingDir does not exist: files named relatively cannot be read.
constexpr std::string_view kWorkingDir = "/nonexistent/fuzz/work";

void require(bool condition) {
  if (!condition) std::abort();
}

size_t count(std::string_view text, std::string_view part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

bool validUtf8(std::string_view text) { return quarlo::base::utf8::ReplaceInvalid(text) == text; }

void checkText(const JsonReport& report) {
  const std::string text = RenderText(report, kWorkingDir);
  size_t lines = 1 + (report.interrupted ? 1 : 0);
  for (const auto& w : *report.warnings) {
    lines += w.positions && w.positions->size() > 1 ? w.positions->size() : 1;
  }
  require(!text.empty() && text.back() == '\n');
  require(count(text, "\n") == lines);
  for (char c : text) require(c == '\n' || static_cast<unsigned char>(c) >= 0x20);
}

void checkSarif(const JsonReport& report) {
  const std::string log = RenderSarif(report, kWorkingDir, {"quarlo-golang", "0.0.0"});
  nlohmann::json parsed = nlohmann::json::parse(log, nullptr, false);
  require(!parsed.is_discarded());
  require(parsed["runs"].size() == 1);
  require(parsed["runs"][0]["results"].size() == report.warnings->size());
}

void checkHtml(const JsonReport& report) {
  static const std::string empty = [] {
    JsonReport none;
    none.version = quarlo::report::kReportVersion;
    none.warnings.emplace();
    return RenderHtml(none, kWorkingDir);
  }();
  const std::string page = RenderHtml(report, kWorkingDir);
  require(validUtf8(page));
  require(page.starts_with("<!DOCTYPE html>"));
  require(page.find("</html>") != std::string::npos);
  for (std::string_view tag : {"<script", "<style", "</script", "</style"}) {
    require(count(page, tag) == count(empty, tag));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  LoadedReport loaded = CheckReportText(text, "fuzz.json");
  if (loaded.error != nullptr) {
    require(loaded.error->Error().starts_with("\"fuzz.json\": "));
    return 0;
  }
  require(loaded.report.warnings.has_value());
  checkText(loaded.report);
  checkSarif(loaded.report);
  checkHtml(loaded.report);
  return 0;
}
