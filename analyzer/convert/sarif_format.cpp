/*
 * Renders a report as a SARIF 2.1.0 log with a single run. The driver lists a descriptor for every
 * catalogued rule, followed by every fail record. The run also holds one invocation, the
 * working-directory base URI when known, a CWE taxonomy when any warning names a CWE, and one
 * result per warning in report order. ruleIndexes must count descriptors in exactly the order
 * writeRules writes them, or each ruleIndex points at the wrong rule. A fingerprints object is
 * shared by all results of one render. Output is indented JSON ending in a newline.
 */
#include "analyzer/convert/sarif_format.h"

#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include "analyzer/convert/listing.h"
#include "analyzer/pathutil/source_tree_root.h"
#include "analyzer/report/json_writer.h"
#include "analyzer/rules/catalog.h"
#include "analyzer/rules/descriptions.h"

namespace quarlo::convert {
namespace {

using report::JsonWriter;

// SRCROOT names the working directory and gets a URI in originalUriBaseIds when one is known.
// SOURCE_TREE_ROOT is only used as a uriBaseId on locations.
constexpr std::string_view kWorkingDirBase = "SRCROOT";
constexpr std::string_view kSourceTreeRootBase = "SOURCE_TREE_ROOT";
constexpr std::string_view kCweTaxonomy = "CWE";

std::string_view levelName(int level) {
  // A descriptor's default level maps 1 to "error" and 3 to "note". Every other value, 2 included,
  // maps to "warning".
  switch (level) {
    case 1:
      return "error";
    case 3:
      return "note";
    default:
      return "warning";
  }
}

// writeText writes the {"text": ...} object that SARIF uses for messages and descriptions.
void writeText(JsonWriter& w, std::string_view key, std::string_view text) {
  w.Key(key);
  w.BeginObject();
  w.Key("text");
  w.String(text);
  w.EndObject();
}

std::string_view groupOf(std::string_view code) {
  // A linear search over registered codes. An unknown code gives an empty group, which is then
  // written as an empty tag.
  for (const rules::RuleCode& rule : rules::RegisteredRuleCodes()) {
    if (rule.Name == code) return rule.Group;
  }
  return "";
}

// Fail-record descriptors are always "error" and tagged "analysis-failure". Other rules take their
// default level and their group as the tag. Help fills both fullDescription and help.
void writeRule(JsonWriter& w, const rules::RuleDescription& d, bool failRecord) {
  w.BeginObject();
  w.Key("id");
  w.String(d.Code);
  writeText(w, "shortDescription", d.Summary);
  writeText(w, "fullDescription", d.Help);
  writeText(w, "help", d.Help);
  w.Key("defaultConfiguration");
  w.BeginObject();
  w.Key("level");
  w.String(failRecord ? "error" : levelName(d.DefaultLevel));
  w.EndObject();
  w.Key("properties");
  w.BeginObject();
  w.Key("tags");
  w.BeginArray();
  if (failRecord) {
    w.String("analysis-failure");
  } else {
    w.String(groupOf(d.Code));
  }
  w.EndArray();
  w.EndObject();
  w.EndObject();
}

// ruleIndexes maps each code to its index in the descriptor list written by
// writeRules: the catalogue, then the fail records.
std::map<std::string_view, size_t> ruleIndexes() {
  std::map<std::string_view, size_t> indexes;
  size_t i = 0;
  for (const rules::RuleDescription& d : rules::RuleDescriptions()) indexes[d.Code] = i++;
  for (const rules::RuleDescription& d : rules::FailRecordDescriptions()) indexes[d.Code] = i++;
  return indexes;
}

void writeRules(JsonWriter& w) {
  w.Key("rules");
  w.BeginArray();
  for (const rules::RuleDescription& d : rules::RuleDescriptions()) writeRule(w, d, false);
  for (const rules::RuleDescription& d : rules::FailRecordDescriptions()) writeRule(w, d, true);
  w.EndArray();
}

// writeArtifactLocation writes where file is: relative to one of the two base ids
// when it can, else as a file URI.
void writeArtifactLocation(JsonWriter& w, std::string_view file, std::string_view workingDir) {
  w.Key("artifactLocation");
  w.BeginObject();
  w.Key("uri");
  // A path with the source-tree root marker loses the marker and any leading slashes. The marker
  // followed by "/pkg/a.go" becomes "pkg/a.go" against SOURCE_TREE_ROOT, and the marker alone
  // becomes "./".
  if (file.starts_with(pathutil::kSourceTreeRootMarker)) {
    std::string_view rest = file.substr(pathutil::kSourceTreeRootMarker.size());
    while (rest.starts_with('/')) rest.remove_prefix(1);
    w.String(rest.empty() ? "./" : PercentEncodePath(rest));
    w.Key("uriBaseId");
    w.String(kSourceTreeRootBase);
  } else if (std::string shown = ShownPath(file, workingDir); !shown.starts_with('/')) {
    // A relative path, given or made, is relative to the working directory.
    w.String(PercentEncodePath(shown));
    w.Key("uriBaseId");
    w.String(kWorkingDirBase);
  } else {
    w.String("file://" + PercentEncodePath(file));
  }
  w.EndObject();
}

void writeRegion(JsonWriter& w, const report::JsonWarningPosition& p) {
  if (p.line == 0) return;
  w.Key("region");
  w.BeginObject();
  w.Key("startLine");
  w.Uint(p.line);
  if (p.column != 0) {
    w.Key("startColumn");
    w.Uint(p.column);
  }
  if (p.endLine >= p.line) {
    w.Key("endLine");
    w.Uint(p.endLine);
    if (p.endColumn != 0) {
      w.Key("endColumn");
      w.Uint(p.endColumn);
    }
  }
  w.EndObject();
}

void writeLocations(JsonWriter& w, const report::JsonWarning& warning,
                    std::string_view workingDir) {
  w.Key("locations");
  w.BeginArray();
  if (warning.positions) {
    for (const report::JsonWarningPosition& p : *warning.positions) {
      w.BeginObject();
      // A position with an empty file still produces an empty location object, so the locations
      // array has one entry per position.
      if (!p.file.empty()) {
        w.Key("physicalLocation");
        w.BeginObject();
        writeArtifactLocation(w, p.file, workingDir);
        writeRegion(w, p);
        w.EndObject();
      }
      w.EndObject();
    }
  }
  w.EndArray();
}

// lineHashes returns the primary position's three hashes as 24 hex digits,
// or nothing when one of them is absent.
std::optional<std::string> lineHashes(const report::JsonWarning& warning) {
  // The hashes come from the first position's navigation data. Each is cut to 32 bits and printed
  // as 8 lowercase hex digits, so 1, 2 and 255 give "0000000100000002000000ff".
  if (!warning.positions || warning.positions->empty()) return std::nullopt;
  const report::JsonNavigationInfo& n = warning.positions->front().navigation;
  if (!n.previousLine || !n.currentLine || !n.nextLine) return std::nullopt;
  char text[32];
  std::snprintf(text, sizeof text, "%08x%08x%08x", static_cast<uint32_t>(*n.previousLine),
                static_cast<uint32_t>(*n.currentLine), static_cast<uint32_t>(*n.nextLine));
  return std::string(text);
}

void writeTaxa(JsonWriter& w, uint64_t cwe) {
  w.Key("taxa");
  w.BeginArray();
  w.BeginObject();
  w.Key("id");
  w.String(std::to_string(cwe));
  w.Key("toolComponent");
  w.BeginObject();
  w.Key("name");
  w.String(kCweTaxonomy);
  w.EndObject();
  w.EndObject();
  w.EndArray();
}

void writeProperties(JsonWriter& w, const report::JsonWarning& warning) {
  // The properties object is left out when a warning has neither a CWE nor a sastId. A CWE of 123
  // becomes the tag "external/cwe/cwe-123".
  if (warning.cwe == 0 && warning.sastId.empty()) return;
  w.Key("properties");
  w.BeginObject();
  if (warning.cwe != 0) {
    w.Key("tags");
    w.BeginArray();
    w.String("external/cwe/cwe-" + std::to_string(warning.cwe));
    w.EndArray();
  }
  report::WriteStringUnlessEmpty(w, "sastId", warning.sastId);
  w.EndObject();
}

// fingerprints numbers the results that share a rule and line hashes.
class fingerprints {
 public:
  std::optional<std::string> Next(const report::JsonWarning& warning) {
    std::optional<std::string> hashes = lineHashes(warning);
    if (!hashes) return std::nullopt;
    // The counter for a code and hash pair starts at 1. The first such result gets "<hashes>:1",
    // and a later result with the same rule and hashes gets ":2". Results lacking any hash get no
    // fingerprint and leave the counters untouched, so the numbers depend on report order.
    size_t n = ++seen_[{warning.code, *hashes}];
    return *hashes + ":" + std::to_string(n);
  }

 private:
  std::map<std::pair<std::string, std::string>, size_t> seen_;
};

void writeResult(JsonWriter& w, const report::JsonWarning& warning, std::string_view workingDir,
                 const std::map<std::string_view, size_t>& indexes, fingerprints& prints) {
  w.BeginObject();
  w.Key("ruleId");
  w.String(warning.code);
  // A code found neither in the catalogue nor among the fail records gets a ruleId but no
  // ruleIndex.
  if (auto it = indexes.find(warning.code); it != indexes.end()) {
    w.Key("ruleIndex");
    w.Uint(it->second);
  }
  w.Key("level");
  w.String(SarifLevel(warning));
  writeText(w, "message", warning.message);
  writeLocations(w, warning, workingDir);
  if (std::optional<std::string> print = prints.Next(warning)) {
    w.Key("partialFingerprints");
    w.BeginObject();
    w.Key("primaryLocationLineHash");
    w.String(*print);
    w.EndObject();
  }
  // The taxon refers to the CWE taxonomy by its decimal id, which also appears in the taxonomies
  // list built from the same warnings.
  if (warning.cwe != 0) writeTaxa(w, warning.cwe);
  if (warning.falseAlarm) {
    // A false-alarm mark is a comment in the source next to the warning.
    w.Key("suppressions");
    w.BeginArray();
    w.BeginObject();
    w.Key("kind");
    w.String("inSource");
    w.EndObject();
    w.EndArray();
  }
  writeProperties(w, warning);
  w.EndObject();
}

void writeTaxonomies(JsonWriter& w, const std::set<uint64_t>& cwes) {
  // The std::set holds each CWE once in ascending order. When no warning names a CWE, no
  // taxonomies key is written.
  if (cwes.empty()) return;
  w.Key("taxonomies");
  w.BeginArray();
  w.BeginObject();
  w.Key("name");
  w.String(kCweTaxonomy);
  w.Key("taxa");
  w.BeginArray();
  for (uint64_t cwe : cwes) {
    w.BeginObject();
    w.Key("id");
    w.String(std::to_string(cwe));
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
  w.EndArray();
}

void writeBaseIds(JsonWriter& w, std::string_view workingDir) {
  // With no working directory, nothing is written.
  if (workingDir.empty()) return;
  w.Key("originalUriBaseIds");
  w.BeginObject();
  w.Key(kWorkingDirBase);
  w.BeginObject();
  w.Key("uri");
  std::string uri = "file://" + PercentEncodePath(workingDir);
  if (!uri.ends_with('/')) uri += '/';
  w.String(uri);
  w.EndObject();
  w.EndObject();
}

}  // namespace

std::string_view SarifLevel(const report::JsonWarning& warning) {
  // Fail records come out as "error" whatever their level. Level 2 and any unexpected level become
  // "warning".
  switch (ClassifyLevel(warning)) {
    case LevelClass::kLevel1:
    case LevelClass::kFailure:
      return "error";
    case LevelClass::kLevel3:
      return "note";
    default:
      return "warning";
  }
}

std::string PercentEncodePath(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(path.size());
  // Letters, digits, "-._~" and '/' pass through. Every other byte is written as %XX in uppercase
  // hex, so each byte of a multibyte UTF-8 character is encoded separately.
  for (unsigned char c : path) {
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // The high nibble comes first, so a space, 0x20, becomes "%20".
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

std::string RenderSarif(const report::JsonReport& report, std::string_view workingDir,
                        const SarifTool& tool) {
  // The index map is built once per render and shared by every result.
  const std::map<std::string_view, size_t> indexes = ruleIndexes();
  std::set<uint64_t> cwes;
  // CWEs are gathered first because the taxonomies are written before the results.
  if (report.warnings) {
    for (const report::JsonWarning& warning : *report.warnings) {
      if (warning.cwe != 0) cwes.insert(warning.cwe);
    }
  }
  JsonWriter w(report::JsonLayout::kIndented);
  w.BeginObject();
  w.Key("version");
  w.String("2.1.0");
  w.Key("runs");
  w.BeginArray();
  w.BeginObject();
  w.Key("tool");
  w.BeginObject();
  w.Key("driver");
  w.BeginObject();
  w.Key("name");
  w.String(tool.name);
  w.Key("version");
  w.String(tool.version);
  writeRules(w);
  w.EndObject();
  w.EndObject();
  w.Key("invocations");
  w.BeginArray();
  w.BeginObject();
  // An interrupted run left files unanalysed: its results are not the whole answer.
  w.Key("executionSuccessful");
  // An uninterrupted run is reported as successful even if its results include fail records.
  w.Bool(!report.interrupted);
  w.EndObject();
  w.EndArray();
  writeBaseIds(w, workingDir);
  writeTaxonomies(w, cwes);
  w.Key("results");
  w.BeginArray();
  // A fresh fingerprints object per render restarts the occurrence numbers for every log.
  fingerprints prints;
  if (report.warnings) {
    for (const report::JsonWarning& warning : *report.warnings) {
      writeResult(w, warning, workingDir, indexes, prints);
    }
  }
  w.EndArray();
  w.EndObject();
  w.EndArray();
  w.EndObject();
  std::string out = w.Take();
  // The JSON text from the writer is ended with a single newline.
  out += '\n';
  return out;
}

}  // namespace quarlo::convert
