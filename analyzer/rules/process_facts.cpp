/*
 * Builds, writes out and restores process-wide facts. At present the only fact is V8022's list of
 * interface method names, and it is only built or seeded when V8022 is enabled in the rule map.
 * ProcessFactsText writes a header line followed by one name per line. SeedProcessFacts parses
 * that same format back and hands the names to V8022.
 */
#include "analyzer/rules/process_facts.h"

#include <optional>
#include <vector>

#include "analyzer/rules/V8022/interface_methods.h"

namespace quarlo::rules {

namespace {

// kInterfaceMethodsHeader opens V8022's set in the text of the facts, whose
// names follow one per line.
constexpr std::string_view kInterfaceMethodsHeader = "V8022 interface methods\n";

// A code that is missing from the map counts as disabled, just as a code mapped to false does.
bool enabled(const std::map<std::string, bool>& rules, const std::string& code) {
  auto on = rules.find(code);
  return on != rules.end() && on->second;
}

}  // namespace

void BuildProcessFacts(const std::map<std::string, bool>& rules, const gomodel::types::Info* info) {
  if (enabled(rules, "V8022")) V8022_buildNamesOfInterfaceFuncs(info);
}

bool NeedsProcessFacts(const std::map<std::string, bool>& rules) { return enabled(rules, "V8022"); }

std::string ProcessFactsText() {
  std::optional<std::vector<std::string>> names = V8022_namesOfInterfaceFuncs();
  if (!names) return {};
  std::string text(kInterfaceMethodsHeader);
  for (const std::string& name : *names) text += name + "\n";
  return text;
}

bool SeedProcessFacts(const std::map<std::string, bool>& rules, std::string_view text) {
  // Empty text is what ProcessFactsText writes when no facts were built, so it is accepted as well
  // formed and seeds nothing.
  if (text.empty()) return true;
  // The final newline is required, so text ending "Read" without one is rejected. Because the text
  // is known to end with a newline, find below always succeeds and end is never npos.
  if (!text.starts_with(kInterfaceMethodsHeader) || !text.ends_with('\n')) return false;
  std::vector<std::string> names;
  text.remove_prefix(kInterfaceMethodsHeader.size());
  while (!text.empty()) {
    size_t end = text.find('\n');
    // An empty line means an empty name, which ProcessFactsText never writes for a valid set, so
    // it is rejected. The format is still validated when V8022 is off.
    if (end == 0) return false;
    names.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  if (enabled(rules, "V8022")) V8022_seedNamesOfInterfaceFuncs(names);
  return true;
}

}  // namespace quarlo::rules
