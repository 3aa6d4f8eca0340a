/*
 * Renders a report as plain text. ListWarnings supplies the warnings already ordered and with
 * their shown place, and each becomes one line of place, code and message, followed by indented
 * lines for its further positions. Every path, code and message goes through Escape, so control
 * characters cannot break a warning across lines. The counts line comes last and is built by
 * CountWarnings over the same listing.
 */
#include "analyzer/convert/text_format.h"

#include "analyzer/convert/listing.h"
#include "base/display/escape.h"

namespace quarlo::convert {
namespace {

using base::display::Escape;

// countsLine states every level class that a rule of this analyzer writes,
// and the others only when there are some.
std::string countsLine(const Counts& counts) {
  // A level class missing from the map counts as 0, so the four fixed classes are always printed.
  auto count = [&](LevelClass level) {
    auto it = counts.byLevel.find(level);
    return std::to_string(it == counts.byLevel.end() ? 0 : it->second);
  };
  std::string line =
      std::to_string(counts.total) + (counts.total == 1 ? " warning" : " warnings") +
      " (level 1: " + count(LevelClass::kLevel1) + ", level 2: " + count(LevelClass::kLevel2) +
      ", level 3: " + count(LevelClass::kLevel3) + ", failed files: " + count(LevelClass::kFailure);
  // Other levels appear only when present; a level 9 warning, for example, adds "other levels: 1".
  if (counts.byLevel.contains(LevelClass::kOtherLevel)) {
    line += ", other levels: " + count(LevelClass::kOtherLevel);
  }
  return line + ")\n";
}

}  // namespace

std::string PlaceText(std::string_view file, uint64_t line, uint64_t column) {
  std::string place = Escape(file);
  if (line == 0) return place;
  place += ":" + std::to_string(line);
  if (column != 0) place += ":" + std::to_string(column);
  return place;
}

std::string RenderText(const report::JsonReport& report, std::string_view workingDir) {
  std::vector<ListedWarning> listed = ListWarnings(report, workingDir);
  std::string out;
  // The 120 bytes per warning only guess the size; the string grows as needed.
  out.reserve(listed.size() * 120);
  for (const ListedWarning& entry : listed) {
    const report::JsonWarning& w = *entry.warning;
    // A warning with neither file nor line starts directly with its code.
    if (!entry.file.empty() || entry.line != 0) {
      out += PlaceText(entry.file, entry.line, entry.column) + ": ";
    }
    out += Escape(w.code);
    out += ' ';
    out += Escape(w.message);
    out += '\n';
    size_t positions = w.positions ? w.positions->size() : 0;
    // Starts at 1 because the first position is the place at the front of the warning's line; the
    // rest are shown through ShownPath relative to workingDir.
    for (size_t i = 1; i < positions; ++i) {
      const report::JsonWarningPosition& p = (*w.positions)[i];
      out += "    ";
      out += PlaceText(ShownPath(p.file, workingDir), p.line, p.column);
      out += '\n';
    }
  }
  // The note comes after all warnings and before the counts line.
  if (report.interrupted) {
    out += "The analysis was interrupted: files that it did not reach have no warnings here.\n";
  }
  out += countsLine(CountWarnings(listed));
  return out;
}

}  // namespace quarlo::convert
