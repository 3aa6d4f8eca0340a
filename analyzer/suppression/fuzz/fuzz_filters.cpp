// A fuzz target for the filters of the suppress command: each line of the
// input is one --filter value, and the filters parsed choose among the
// warnings of a small report, as the command does before it makes keys.
// Beyond "no crash" it checks that
//   - a refused list gets an error that quotes the part found wrong;
//   - an accepted list holds one filter per line, levels ascending, each once,
//     from 1 to 4, only registered rule codes, and a file that is a base name;
//   - a warning made of a filter's own parts (its first rule and level, its
//     file in some directory and its line) matches that filter;
//   - the warnings chosen are, in order, those of the report that are not
//     false alarms and match a filter, and every one of them gets a key or
//     is counted as skipped or excluded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/rules/catalog.h"
#include "analyzer/suppression/filter.h"
#include "analyzer/suppression/filter_match.h"
#include "analyzer/suppression/path_names.h"
#include "analyzer/suppression/warning_keys.h"

namespace {

using namespace quarlo::suppression;
using quarlo::report::JsonWarning;
using quarlo::report::JsonWarningPosition;

void require(bool condition) {
  if (!condition) std::abort();
}

std::vector<std::string> lines(std::string_view input) {
  std::vector<std::string> out;
  while (!input.empty()) {
    size_t feed = input.find('\n');
    out.emplace_back(input.substr(0, feed));
    input.remove_prefix(feed == std::string_view::npos ? input.size() : feed + 1);
  }
  return out;
}

bool registered(const std::string& code) {
  for (const auto& rule : quarlo::rules::RegisteredRuleCodes()) {
    if (rule.Name == code) return true;
  }
  return false;
}

JsonWarning warningAt(std::string code, int64_t level, std::string file, uint64_t line) {
  JsonWarning w;
  w.code = std::move(code);
  w.level = level;
  w.message = "message 12";
  JsonWarningPosition position;
  position.file = std::move(file);
  position.line = line;
  position.navigation.previousLine = 1;
  position.navigation.currentLine = 2;
  position.navigation.nextLine = 3;
  w.positions = std::vector<JsonWarningPosition>{position};
  return w;
}

// ownWarning is a warning that has every part that filter names.
JsonWarning ownWarning(const SuppressionFileFilter& filter) {
  std::string code = filter.Rules.empty() ? "V8001" : filter.Rules.front();
  int64_t level = filter.Levels.empty() ? 1 : filter.Levels.front();
  if (!filter.Position) return warningAt(code, level, "/src/a.go", 7);
  int64_t line = filter.Position->Line == kNoFilteredLine ? 7 : filter.Position->Line;
  return warningAt(code, level, "/src/dir/" + filter.Position->File, static_cast<uint64_t>(line));
}

std::vector<JsonWarning> sampleWarnings() {
  std::vector<JsonWarning> warnings = {
      warningAt("V8001", 1, "/src/a.go", 10), warningAt("V8013", 2, "b.go", 3),
      warningAt("V5901", 3, "|?|/x/main.go", 42), warningAt("V081", 0, "/src/c.go", 0),
      warningAt("V8040", 4, "/src/a.go", 0)};
  warnings[1].falseAlarm = true;
  warnings[4].positions.reset();
  return warnings;
}

void checkFilter(const SuppressionFileFilter& filter) {
  for (const std::string& code : filter.Rules) require(registered(code));
  for (size_t i = 0; i < filter.Levels.size(); ++i) {
    require(filter.Levels[i] >= 1 && filter.Levels[i] <= 4);
    if (i > 0) require(filter.Levels[i - 1] < filter.Levels[i]);
  }
  if (filter.Position) {
    require(BaseName(filter.Position->File) == filter.Position->File);
    require(filter.Position->Line == kNoFilteredLine || filter.Position->Line >= 0);
  }
  require(MatchesFilter(filter, ownWarning(filter)));
}

void checkChoice(const std::vector<SuppressionFileFilter>& filters) {
  const std::vector<JsonWarning> all = sampleWarnings();
  std::vector<JsonWarning> chosen = applyFilter(all, filters);
  size_t next = 0;
  for (const JsonWarning& w : all) {
    if (w.falseAlarm || (!filters.empty() && !MatchesAnyFilter(filters, w))) continue;
    require(next < chosen.size() && chosen[next].code == w.code);
    ++next;
  }
  require(next == chosen.size());
  JsonWarningKeys keys = jsonWarningsToSuppressedWarnings(chosen);
  size_t keyed = 0;
  for (const auto& [key, indices] : keys.byKey) keyed += indices.size();
  require(keyed + keys.skipped + keys.excluded == chosen.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> strings =
      lines(std::string_view(reinterpret_cast<const char*>(data), size));
  SuppressionFileFiltersResult parsed = StringsToSuppressionFileFilters(strings);
  if (parsed.error != nullptr) {
    const std::string message = parsed.error->Error();
    require(!message.empty() && message.find('"') != std::string::npos);
    require(parsed.filters.empty());
    return 0;
  }
  require(parsed.filters.size() == strings.size());
  for (const SuppressionFileFilter& filter : parsed.filters) checkFilter(filter);
  checkChoice(parsed.filters);
  return 0;
}
