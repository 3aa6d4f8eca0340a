/*
 * Converts analysis diagnostics into report records, renders those records as indented JSON text,
 * and passes the text to WriteDocument for a path or standard output. ToJSONReport maps each
 * diagnostic through toJsonWarning and toJsonPosition, rewriting file paths against the
 * source-tree root. EncodeJSONReport then walks the records with the write helpers in a fixed key
 * order. Records decoded by the reader go through the same encoder, so a report that is read back
 * and rewritten keeps its optional keys, nulls and key order.
 */
#include "analyzer/report/report.h"

#include "analyzer/pathutil/source_tree_root.h"
#include "analyzer/report/document_output.h"
#include "analyzer/report/json_writer.h"

namespace quarlo::report {
namespace {

JsonWarningPosition toJsonPosition(const analysis::Position& position, std::string_view root) {
  JsonWarningPosition out;
  out.file = pathutil::ApplySourceTreeRoot(position.File, root);
  out.line = position.StartLine;
  out.endLine = position.EndLine;
  out.column = position.StartColumn;
  out.endColumn = position.EndColumn;
  // Each hash passes through SignedLineHash, so 0xFFFFFFFF is stored as -1; the reader refuses
  // values outside the signed 32-bit range. navigation.columns is left at 0 here and is still
  // written.
  out.navigation.previousLine = SignedLineHash(position.PrevLineHash);
  out.navigation.currentLine = SignedLineHash(position.CurLineHash);
  out.navigation.nextLine = SignedLineHash(position.NextLineHash);
  return out;
}

JsonWarning toJsonWarning(const analysis::Diagnostic& diagnostic, std::string_view root) {
  JsonWarning out;
  out.code = diagnostic.Rule;
  out.level = diagnostic.Level;
  out.message = diagnostic.Message;
  // positions is engaged before the loop, so a diagnostic with no positions yields "positions": []
  // rather than null. configIdx, favorite and projects are not set here, stay at their defaults
  // and are left out by the encoder.
  out.positions.emplace();
  for (const analysis::Position& position : diagnostic.Positions) {
    out.positions->push_back(toJsonPosition(position, root));
  }
  out.cwe = diagnostic.CweId;
  out.sastId = diagnostic.SastId;
  out.falseAlarm = diagnostic.FalseAlarmMark;
  return out;
}

// An absent hash is written as null rather than dropped, so a report read back with null there
// encodes to the same text.
void writeOptionalHash(JsonWriter& w, std::string_view key, const std::optional<int32_t>& hash) {
  w.Key(key);
  if (hash.has_value()) {
    w.Int(*hash);
  } else {
    w.Null();
  }
}

void writeNavigation(JsonWriter& w, const JsonNavigationInfo& navigation) {
  w.BeginObject();
  writeOptionalHash(w, "previousLine", navigation.previousLine);
  writeOptionalHash(w, "currentLine", navigation.currentLine);
  writeOptionalHash(w, "nextLine", navigation.nextLine);
  w.Key("columns");
  w.Int(navigation.columns);
  w.EndObject();
}

void writePosition(JsonWriter& w, const JsonWarningPosition& position) {
  w.BeginObject();
  w.Key("file");
  w.String(position.file);
  w.Key("line");
  w.Uint(position.line);
  WriteUintUnlessZero(w, "endLine", position.endLine);
  WriteUintUnlessZero(w, "column", position.column);
  WriteUintUnlessZero(w, "endColumn", position.endColumn);
  w.Key("navigation");
  writeNavigation(w, position.navigation);
  w.EndObject();
}

void writeWarning(JsonWriter& w, const JsonWarning& warning) {
  w.BeginObject();
  w.Key("code");
  w.String(warning.code);
  w.Key("level");
  w.Int(warning.level);
  w.Key("message");
  w.String(warning.message);
  w.Key("positions");
  if (warning.positions.has_value()) {
    w.BeginArray();
    for (const JsonWarningPosition& position : *warning.positions) writePosition(w, position);
    w.EndArray();
  } else {
    w.Null();
  }
  WriteUintUnlessZero(w, "cwe", warning.cwe);
  WriteStringUnlessEmpty(w, "sastId", warning.sastId);
  WriteIntUnlessZero(w, "configIdx", warning.configIdx);
  WriteBoolUnlessFalse(w, "favorite", warning.favorite);
  WriteBoolUnlessFalse(w, "falseAlarm", warning.falseAlarm);
  WriteStringsUnlessEmpty(w, "projects", warning.projects);
  w.EndObject();
}

void writeConfiguration(JsonWriter& w, const AnalysisConfigurations& configuration) {
  w.BeginObject();
  w.Key("host");
  w.BeginObject();
  WriteStringUnlessEmpty(w, "os", configuration.host.os);
  WriteStringUnlessEmpty(w, "arch", configuration.host.arch);
  w.EndObject();
  w.Key("target");
  w.BeginObject();
  WriteStringUnlessEmpty(w, "os", configuration.target.os);
  WriteStringUnlessEmpty(w, "arch", configuration.target.arch);
  WriteStringUnlessEmpty(w, "abi", configuration.target.abi);
  w.EndObject();
  // veltrixVersion is written even when empty, unlike the host and target fields above it.
  w.Key("veltrixVersion");
  w.String(configuration.veltrixVersion);
  w.EndObject();
}

}  // namespace

// The cast keeps the bit pattern: 4294967295 becomes -1 and 2147483648 becomes -2147483648, while
// values below 0x80000000 are unchanged.
int32_t SignedLineHash(uint32_t hash) { return static_cast<int32_t>(hash); }

JsonReport ToJSONReport(const std::vector<analysis::Diagnostic>& diagnostics,
                        std::string_view sourceTreeRoot) {
  JsonReport report;
  report.version = kReportVersion;
  // warnings is engaged even when there are no diagnostics, so an empty run encodes "warnings": []
  // instead of null; one warning is pushed per diagnostic, in input order.
  report.warnings.emplace();
  report.warnings->reserve(diagnostics.size());
  for (const analysis::Diagnostic& diagnostic : diagnostics) {
    report.warnings->push_back(toJsonWarning(diagnostic, sourceTreeRoot));
  }
  return report;
}

std::string EncodeJSONReport(const JsonReport& report) {
  JsonWriter w(JsonLayout::kIndented);
  w.BeginObject();
  w.Key("version");
  w.Int(report.version);
  // The reader's round-trip tests compare exact text, so moving a key here changes the output they
  // expect.
  WriteBoolUnlessFalse(w, "interrupted", report.interrupted);
  // An empty configuration list leaves the key out entirely, whereas warnings below is always
  // written, as null when absent.
  if (!report.analysisConfigurations.empty()) {
    w.Key("analysisConfigurations");
    w.BeginArray();
    for (const AnalysisConfigurations& c : report.analysisConfigurations) writeConfiguration(w, c);
    w.EndArray();
  }
  w.Key("warnings");
  if (report.warnings.has_value()) {
    w.BeginArray();
    for (const JsonWarning& warning : *report.warnings) writeWarning(w, warning);
    w.EndArray();
  } else {
    w.Null();
  }
  w.EndObject();
  return w.Take();
}

analyzerErrors::Error SaveReport(const std::string& path, const JsonReport& report) {
  return WriteDocument(path, EncodeJSONReport(report));
}

analyzerErrors::Error SaveAsJSONReport(const std::string& path, std::string_view sourceTreeRoot,
                                       const std::vector<analysis::Diagnostic>& diagnostics) {
  return SaveReport(path, ToJSONReport(diagnostics, sourceTreeRoot));
}

}  // namespace quarlo::report
