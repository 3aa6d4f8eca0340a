/*
 * Renders a report as one HTML page built in a single string. ListWarnings gives the warnings in
 * listing order with their shown file, place and level; CountWarnings tallies them, and those
 * counts feed both the count tables and the filter options. Consecutive warnings with the same
 * file then become one section each, with "also at" lines and source excerpts read through one
 * SourceCache for the whole page. Text taken from the report passes through shown, which escapes
 * control characters first and markup second.
 */
#include "analyzer/convert/html_format.h"

#include <algorithm>

#include "analyzer/convert/html_page.h"
#include "analyzer/convert/listing.h"
#include "analyzer/convert/source_lines.h"
#include "analyzer/convert/text_format.h"
#include "analyzer/pathutil/source_tree_root.h"
#include "analyzer/rules/descriptions.h"
#include "base/display/escape.h"

namespace quarlo::convert {
namespace {

using base::display::Breaks;
using base::display::Escape;

// kMaxMarkedLines bounds the lines marked for one warning.
constexpr uint64_t kMaxMarkedLines = 20;

// shown escapes text from the report for a page: controls as escapes, then markup.
std::string shown(std::string_view text) { return EscapeHtml(Escape(text)); }

// The key ties the page together: it forms the count ids, each warning's data-level and the level
// filter's option values, so these stay equal. Classes not named here get "other".
std::string_view levelKey(LevelClass level) {
  switch (level) {
    case LevelClass::kLevel1:
      return "1";
    case LevelClass::kLevel2:
      return "2";
    case LevelClass::kLevel3:
      return "3";
    case LevelClass::kFailure:
      return "fail";
    default:
      return "other";
  }
}

std::string_view levelLabel(LevelClass level) {
  switch (level) {
    case LevelClass::kLevel1:
      return "Level 1";
    case LevelClass::kLevel2:
      return "Level 2";
    case LevelClass::kLevel3:
      return "Level 3";
    case LevelClass::kFailure:
      return "Failed files";
    default:
      return "Other levels";
  }
}

// Order of the level rows and level options, with kOtherLevel last.
constexpr LevelClass kLevelOrder[] = {LevelClass::kLevel1, LevelClass::kLevel2, LevelClass::kLevel3,
                                      LevelClass::kFailure, LevelClass::kOtherLevel};

// sourcePath is where the file a report names is read from, or empty when
// its place is not known here.
std::string sourcePath(std::string_view file, std::string_view workingDir) {
  // Empty names and names starting with the source-tree-root marker give no path, so nothing is
  // read for them.
  if (file.empty() || file.starts_with(pathutil::kSourceTreeRootMarker)) return "";
  if (file.starts_with('/')) return std::string(file);
  // A relative name needs workingDir; without it the source stays unshown. For example "a.go" with
  // "/w" gives "/w/a.go".
  if (workingDir.empty()) return "";
  return std::string(workingDir) + "/" + std::string(file);
}

void appendCounts(std::string& out, const Counts& counts) {
  out +=
      "<section id=\"counts\">\n<table "
      "id=\"level-counts\">\n<tr><th>Level</th><th>Warnings</th></tr>\n";
  for (LevelClass level : kLevelOrder) {
    auto it = counts.byLevel.find(level);
    // Levels 1 to 3 and the failure row always appear, showing 0 when absent; the other-levels row
    // only when such warnings exist.
    if (it == counts.byLevel.end() && level == LevelClass::kOtherLevel) continue;
    size_t n = it == counts.byLevel.end() ? 0 : it->second;
    out += "<tr><td>" + std::string(levelLabel(level)) +
           "</td><td class=\"count\" id=\"count-level-" + std::string(levelKey(level)) + "\">" +
           std::to_string(n) + "</td></tr>\n";
  }
  out += "<tr><td>All</td><td class=\"count\" id=\"count-total\">" + std::to_string(counts.total) +
         "</td></tr>\n</table>\n";
  out +=
      "<table id=\"rule-counts\">\n<tr><th>Rule</th><th>Description</th><th>Warnings</th></tr>\n";
  // Rows follow byRule's iteration order; a code with no known description gets an empty
  // description cell. The escaped code serves as cell text and as data-rule.
  for (const auto& [code, n] : counts.byRule) {
    const rules::RuleDescription* d = rules::FindRuleDescription(code);
    std::string id = shown(code);
    out += "<tr><td>" + id + "</td><td>" + (d ? shown(d->Summary) : std::string()) +
           "</td><td class=\"count\" data-rule=\"" + id + "\">" + std::to_string(n) +
           "</td></tr>\n";
  }
  out += "</table>\n</section>\n";
}

void appendFilters(std::string& out, const Counts& counts) {
  out +=
      "<section id=\"filters\">\n<label>Rule <select id=\"rule-filter\">\n"
      "<option value=\"\">All rules</option>\n";
  // Option values are the escaped code, the same string appendWarning puts in data-rule, so a
  // chosen value matches the warnings' attribute.
  for (const auto& [code, n] : counts.byRule) {
    std::string id = shown(code);
    out += "<option value=\"" + id + "\">" + id + " (" + std::to_string(n) + ")</option>\n";
  }
  out +=
      "</select></label>\n<label>Level <select id=\"level-filter\">\n"
      "<option value=\"\">All levels</option>\n";
  for (LevelClass level : kLevelOrder) {
    // Unlike the count table, only levels that have warnings get an option.
    if (!counts.byLevel.contains(level)) continue;
    out += "<option value=\"" + std::string(levelKey(level)) + "\">" +
           std::string(levelLabel(level)) + "</option>\n";
  }
  out += "</select></label>\n<span id=\"shown-count\">" + std::to_string(counts.total) +
         " shown</span>\n</section>\n";
}

void appendSource(std::string& out, const SourceFile& source,
                  const report::JsonWarningPosition& p) {
  // No excerpt when the file could not be read, the position has no line (0), or the line lies
  // past the end of the file.
  if (!source.unavailable.empty() || p.line == 0 || p.line > source.lines.size()) return;
  uint64_t first = p.line > kSourceContextLines ? p.line - kSourceContextLines : 1;
  uint64_t lastMarked = std::min(std::max(p.endLine, p.line), p.line + kMaxMarkedLines - 1);
  uint64_t last = std::min<uint64_t>(lastMarked + kSourceContextLines, source.lines.size());
  out += "<pre class=\"source\">";
  for (uint64_t n = first; n <= last; ++n) {
    bool marked = n >= p.line && n <= lastMarked;
    out += marked ? "<span class=\"line marked\">" : "<span class=\"line\">";
    out += "<span class=\"num\">" + std::to_string(n) + "</span>";
    // lines is indexed from 0 while n counts from 1.
    out += EscapeHtml(Escape(ShownLine(source.lines[n - 1]), Breaks::kKeep));
    // Each line is a block of its own: a line feed as well would double the spacing.
    out += "</span>";
  }
  out += "</pre>\n";
}

void appendWarning(std::string& out, const ListedWarning& entry, const SourceFile* source,
                   std::string_view workingDir) {
  const report::JsonWarning& w = *entry.warning;
  std::string code = shown(w.code);
  out += "<div class=\"warning\" data-rule=\"" + code + "\" data-level=\"" +
         std::string(levelKey(entry.level)) + "\">\n<div class=\"head\"><span class=\"place\">" +
         EscapeHtml(PlaceText(entry.file, entry.line, entry.column)) +
         "</span> <span class=\"code\">" + code + "</span> <span class=\"level level-" +
         std::string(levelKey(entry.level)) + "\">" + std::string(levelLabel(entry.level)) +
         "</span> <span class=\"message\">" + shown(w.message) + "</span></div>\n";
  size_t positions = w.positions ? w.positions->size() : 0;
  // The loop starts at 1: the first position gets the source excerpt, each further one an "also
  // at" line.
  for (size_t i = 1; i < positions; ++i) {
    const report::JsonWarningPosition& p = (*w.positions)[i];
    out += "<div class=\"also\">also at " +
           EscapeHtml(PlaceText(ShownPath(p.file, workingDir), p.line, p.column)) + "</div>\n";
  }
  // Only the first position gets an excerpt; source is null when the group's head gave no path to
  // read.
  if (source != nullptr && positions > 0) appendSource(out, *source, w.positions->front());
  out += "</div>\n";
}

// appendFiles writes one section per shown file, in listing order.
void appendFiles(std::string& out, const std::vector<ListedWarning>& listed,
                 std::string_view workingDir) {
  SourceCache sources;
  // Groups are runs of adjacent entries with an equal file; the same file reappearing after
  // another would open a second section, so grouping relies on the listing's order.
  for (size_t i = 0; i < listed.size();) {
    size_t end = i;
    while (end < listed.size() && listed[end].file == listed[i].file) ++end;
    const ListedWarning& head = listed[i];
    std::string title = head.file.empty() ? "(no file)" : shown(head.file);
    out += "<section class=\"file\">\n<h2>" + title + "</h2>\n";
    const SourceFile* source = nullptr;
    std::string path;
    // The path is taken from the first position of the group's first warning and then serves the
    // whole section.
    if (head.warning->positions && !head.warning->positions->empty()) {
      path = sourcePath(head.warning->positions->front().file, workingDir);
    }
    if (!path.empty()) {
      source = &sources.Get(path);
      // The reason is shown once per section, and appendSource draws nothing for each warning in
      // it.
      if (!source->unavailable.empty()) {
        out += "<p class=\"note\">Source not shown: " + shown(source->unavailable) + "</p>\n";
      }
    }
    for (size_t k = i; k < end; ++k) appendWarning(out, listed[k], source, workingDir);
    out += "</section>\n";
    i = end;
  }
}

}  // namespace

// Copies byte by byte, replacing the five characters; other bytes, including those of multibyte
// UTF-8, pass unchanged. The output is never shorter than text, hence the reservation.
std::string EscapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string RenderHtml(const report::JsonReport& report, std::string_view workingDir) {
  std::vector<ListedWarning> listed = ListWarnings(report, workingDir);
  Counts counts = CountWarnings(listed);
  std::string out;
  // Only a capacity guess of about 600 bytes per warning plus the fixed parts; a larger page still
  // grows as needed.
  out.reserve(listed.size() * 600 + 8192);
  out += kHtmlPageHead;
  out += "<h1>Analysis report</h1>\n";
  if (report.interrupted) {
    out +=
        "<p class=\"note\" id=\"interrupted\">The analysis was interrupted: some files were not "
        "analysed.</p>\n";
  }
  appendCounts(out, counts);
  appendFilters(out, counts);
  out += "<main id=\"warnings\">\n";
  appendFiles(out, listed, workingDir);
  out += "</main>\n";
  out += kHtmlPageTail;
  return out;
}

}  // namespace quarlo::convert
