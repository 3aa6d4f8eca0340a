/*
 * Builds the raw record of one diagnostic and renders it as one compact JSON line. GetRawJsonLog
 * copies the diagnostic's fields and groups its positions by file, rewriting each file name once
 * against the source-tree root. EncodeRawJsonLog writes the keys in a fixed order, leaving out the
 * optional ones when they are empty. Because AppendJsonString escapes line ends and the layout is
 * compact, a record never spans lines.
 */
#include "analyzer/report/rawJson.h"

#include "analyzer/pathutil/source_tree_root.h"
#include "analyzer/report/json_writer.h"
#include "analyzer/report/report.h"

namespace quarlo::report {
namespace {

// Line hashes pass through SignedLineHash; the tests show 0xFFFFFFFF coming out as -1.
RawJsonRegion toRegion(const analysis::Position& position) {
  RawJsonRegion region;
  region.startLine = position.StartLine;
  region.endLine = position.EndLine;
  region.startColumn = position.StartColumn;
  region.endColumn = position.EndColumn;
  region.prevLineHash = SignedLineHash(position.PrevLineHash);
  region.currLineHash = SignedLineHash(position.CurLineHash);
  region.nextLineHash = SignedLineHash(position.NextLineHash);
  return region;
}

// groupByFile keys the groups by the file name as the diagnostic holds it, so
// two names that the root rewriting maps to one path stay apart.
std::vector<RawJsonSourceLocation> groupByFile(const std::vector<analysis::Position>& positions,
                                               std::string_view root) {
  // files holds views of the positions' File strings and is only valid while positions lives. In
  // the no-position case the temporary vector outlives this call, because it lasts to the end of
  // the caller's full expression.
  std::vector<std::string_view> files;
  std::vector<RawJsonSourceLocation> locations;
  for (const analysis::Position& position : positions) {
    size_t group = 0;
    while (group < files.size() && files[group] != position.File) ++group;
    if (group == files.size()) {
      files.push_back(position.File);
      // The root is applied once per group, using the first position's name, so a new group starts
      // with no regions.
      locations.push_back({pathutil::ApplySourceTreeRoot(position.File, root), {}});
    }
    locations[group].regions.push_back(toRegion(position));
  }
  return locations;
}

void writeRegion(JsonWriter& w, const RawJsonRegion& region) {
  // startLine and the three hashes are always written, even when they are 0; the remaining fields
  // are omitted when 0.
  w.BeginObject();
  w.Key("startLine");
  w.Uint(region.startLine);
  WriteUintUnlessZero(w, "endLine", region.endLine);
  WriteUintUnlessZero(w, "startColumn", region.startColumn);
  WriteUintUnlessZero(w, "endColumn", region.endColumn);
  w.Key("prevLineHash");
  w.Int(region.prevLineHash);
  w.Key("currLineHash");
  w.Int(region.currLineHash);
  w.Key("nextLineHash");
  w.Int(region.nextLineHash);
  w.EndObject();
}

void writeLocation(JsonWriter& w, const RawJsonSourceLocation& location) {
  w.BeginObject();
  w.Key("file");
  w.String(location.file);
  w.Key("regions");
  w.BeginArray();
  for (const RawJsonRegion& region : location.regions) writeRegion(w, region);
  w.EndArray();
  w.EndObject();
}

}  // namespace

RawJsonLog GetRawJsonLog(std::string_view sourceTreeRoot, const analysis::Diagnostic& diagnostic) {
  RawJsonLog record;
  record.code = diagnostic.Rule;
  record.message = diagnostic.Message;
  record.level = diagnostic.Level;
  if (diagnostic.Positions.empty()) {
    // A single default Position guarantees that sourceLocations is never empty. The tests show it
    // rendering as file "" with startLine 0 and zero hashes.
    record.sourceLocations = groupByFile({analysis::Position{}}, sourceTreeRoot);
  } else {
    record.sourceLocations = groupByFile(diagnostic.Positions, sourceTreeRoot);
  }
  record.falseAlarm = diagnostic.FalseAlarmMark;
  record.cwe = diagnostic.CweId;
  record.sastIds = diagnostic.SastId;
  record.suppressedBy = diagnostic.SuppressedBy;
  return record;
}

std::string EncodeRawJsonLog(const RawJsonLog& record) {
  JsonWriter w(JsonLayout::kCompact);
  // The key order is fixed, with the required keys first and the optional keys last, because the
  // tests compare whole records byte for byte.
  w.BeginObject();
  w.Key("version");
  w.Int(record.version);
  w.Key("code");
  w.String(record.code);
  w.Key("message");
  w.String(record.message);
  w.Key("level");
  w.Int(record.level);
  w.Key("sourceLocations");
  w.BeginArray();
  for (const RawJsonSourceLocation& location : record.sourceLocations) writeLocation(w, location);
  w.EndArray();
  WriteBoolUnlessFalse(w, "falseAlarm", record.falseAlarm);
  WriteUintUnlessZero(w, "cwe", record.cwe);
  WriteStringUnlessEmpty(w, "sastIds", record.sastIds);
  WriteStringsUnlessEmpty(w, "suppressedBy", record.suppressedBy);
  w.EndObject();
  return w.Take();
}

}  // namespace quarlo::report
