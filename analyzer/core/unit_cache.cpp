/*
 * Decides, unit by unit, which cached results can be reused and builds fresh entries after a run.
 * planUnits looks up every unit's entry in the store. When a rule needs process facts, settleFacts
 * takes the facts named by the first found entry that has any, and checks that their source unit
 * and every earlier unit of the same module are unchanged. Entries that do not carry those facts
 * are dropped. dirsToLoad lists the remaining units for the front end. After the run, unitEntries
 * uses unitDirectories and unitOfFile to give files back to the loaded units and stamps each new
 * entry with the run's facts.
 */
#include "analyzer/core/unit_cache.h"

#include <filesystem>

#include "base/sha256/sha256.h"

namespace quarlo::core {
namespace {

namespace fs = std::filesystem;

// All three facts fields must match. When needsFacts is false the plan's fields stay empty, so
// only entries stored with empty facts are kept.
bool sameFacts(const cache::Entry& entry, const unitPlan& plan) {
  return entry.FactsUnit == plan.factsUnit && entry.FactsKey == plan.factsKey &&
         entry.Facts == plan.facts;
}

// settleFacts finds the facts that the found entries can be used with, as
// planUnits says; false, with the reason in why, when a full run must build
// them anew.
bool settleFacts(unitPlan& plan, std::string& why) {
  // The first found entry that names a facts unit decides the facts that every reused entry must
  // carry; entries without one are passed over.
  const cache::Entry* named = nullptr;
  for (const std::optional<cache::Entry>& entry : plan.found) {
    if (entry && !entry->FactsUnit.empty()) {
      named = &*entry;
      break;
    }
  }
  if (named == nullptr) {
    why = "no package found names the package that V8022's names come from";
    return false;
  }
  plan.factsUnit = named->FactsUnit;
  plan.factsKey = named->FactsKey;
  plan.facts = named->Facts;
  // There is no break, so when several units share that name, the last one wins.
  const cache::UnitKey* source = nullptr;
  for (const cache::UnitKey& unit : plan.units) {
    if (unitName(unit) == plan.factsUnit) source = &unit;
  }
  if (source == nullptr) {
    why = "the package that V8022's names came from is gone";
    return false;
  }
  // A stored key starting with "library " was built from the library form. Passing "" (no " [")
  // makes factsSource rebuild a "library " key, and " [" rebuilds a "unit " key, so like is
  // compared with like.
  std::string packageID = plan.factsKey.starts_with("library ") ? "" : " [";
  if (factsSource(*source, packageID) != plan.factsKey) {
    why = "the package that V8022's names come from (" + source->ImportPath + ") changed";
    return false;
  }
  // The units before that one had no file to analyse, and must still have
  // none for it to come first again.
  for (size_t i = 0; i < plan.units.size(); ++i) {
    const cache::UnitKey& unit = plan.units[i];
    if (unit.Module != source->Module || unit.ImportPath >= source->ImportPath) continue;
    // A missing entry also fails here, since that unit may now have a file and would then supply
    // the facts itself.
    if (!plan.found[i] || !sameFacts(*plan.found[i], plan)) {
      why = "the package " + unit.ImportPath + ", which comes before the one that V8022's " +
            "names come from (" + source->ImportPath + "), changed";
      return false;
    }
  }
  return true;
}

}  // namespace

std::string factsSource(const cache::UnitKey& unit, const std::string& packageID) {
  // For example, "p" gives the library key, and "p [p.test]" gives the whole-unit key.
  bool library = packageID.find(" [") == std::string::npos;
  return library ? "library " + base::sha256::Hex(unit.LibraryKey)
                 : "unit " + base::sha256::Hex(unit.key);
}

std::string unitName(const cache::UnitKey& unit) {
  // For example, module 0 with directory "cmd/x" gives "0 cmd/x".
  return std::to_string(unit.Module) + " " + unit.Dir;
}

unitPlan planUnits(std::vector<cache::UnitKey> units, const cache::Store& store, bool needsFacts,
                   size_t moduleCount) {
  unitPlan plan;
  plan.units = std::move(units);
  for (const cache::UnitKey& unit : plan.units) {
    cache::Lookup lookup = store.Get(unit.key);
    if (!lookup.unusable.empty()) plan.unusable.push_back(std::move(lookup.unusable));
    plan.found.push_back(std::move(lookup.entry));
  }
  bool usable = true;
  if (needsFacts && moduleCount > 1) {
    plan.whole = "V8022's names come from whichever module loads first";
    usable = false;
  } else if (needsFacts) {
    usable = settleFacts(plan, plan.whole);
  }
  // Every entry is dropped when the facts are unusable; otherwise only mismatching entries are
  // dropped. partial turns true once any entry survives.
  for (std::optional<cache::Entry>& entry : plan.found) {
    if (entry && (!usable || !sameFacts(*entry, plan))) entry.reset();
    plan.partial = plan.partial || entry.has_value();
  }
  return plan;
}

std::map<std::string, size_t> unitDirectories(const unitPlan& plan,
                                              const std::vector<std::string>& moduleDirs) {
  std::map<std::string, size_t> dirs;
  for (size_t i = 0; i < plan.units.size(); ++i) {
    const cache::UnitKey& unit = plan.units[i];
    // A unit whose module index has no directory gets no mapping, so none of its files are
    // matched.
    if (unit.Module >= moduleDirs.size()) continue;
    fs::path dir = fs::path(moduleDirs[unit.Module]);
    // "." is the module root itself, so nothing is appended.
    if (unit.Dir != ".") dir /= unit.Dir;
    std::string text = dir.lexically_normal().string();
    // lexically_normal leaves a trailing slash, as in "/m/sub/." becoming "/m/sub/". The slash is
    // stripped so the key matches unitOfFile's lookup, but a lone "/" is kept.
    if (text.size() > 1 && text.ends_with('/')) text.pop_back();
    // When two units share a directory, emplace keeps the first index.
    dirs.emplace(std::move(text), i);
  }
  return dirs;
}

std::optional<size_t> unitOfFile(const std::map<std::string, size_t>& dirs,
                                 const std::string& filename) {
  // The directory is the text before the last slash, and only an exact match counts. A file in a
  // subdirectory of a unit does not belong to it, "/a.go" looks up "/", and a name without a slash
  // has no unit.
  size_t slash = filename.rfind('/');
  if (slash == std::string::npos) return std::nullopt;
  auto it = dirs.find(filename.substr(0, slash == 0 ? 1 : slash));
  if (it == dirs.end()) return std::nullopt;
  return it->second;
}

std::map<std::string, std::vector<std::string>> dirsToLoad(
    const unitPlan& plan, const std::vector<std::string>& moduleDirs) {
  std::map<std::string, std::vector<std::string>> dirs;
  for (size_t i = 0; i < plan.units.size(); ++i) {
    // Units served by the cache, or whose module has no directory, are not loaded.
    if (plan.found[i] || plan.units[i].Module >= moduleDirs.size()) continue;
    dirs[moduleDirs[plan.units[i].Module]].push_back(plan.units[i].Dir);
  }
  return dirs;
}

std::optional<std::vector<std::pair<cache::Key, cache::Entry>>> unitEntries(
    const unitPlan& plan, const std::vector<std::string>& moduleDirs,
    const std::vector<cache::FileResult>& files, const unitResults& results) {
  std::vector<cache::Entry> entries(plan.units.size());
  std::map<std::string, size_t> dirs = unitDirectories(plan, moduleDirs);
  // A file in a unit taken from the cache counts as belonging to no loaded unit.
  auto loadedUnitOf = [&](const std::string& filename) -> std::optional<size_t> {
    std::optional<size_t> unit = unitOfFile(dirs, filename);
    if (!unit || plan.found[*unit]) return std::nullopt;
    return unit;
  };
  // results.found is dereferenced, so it must be set. A single found file outside the loaded units
  // makes the whole split nullopt.
  for (const foundFile& file : *results.found) {
    std::optional<size_t> unit = loadedUnitOf(file.filename);
    if (!unit) return std::nullopt;
    entries[*unit].SourceFilesFound++;
    entries[*unit].SkippedBySourceFiles |= file.skippedBySourceFiles;
  }
  for (const cache::FileResult& file : files) {
    std::optional<size_t> unit = loadedUnitOf(file.Filename);
    if (!unit) continue;  // taken from the cache
    entries[*unit].Files.push_back(file);
  }
  std::vector<std::pair<cache::Key, cache::Entry>> out;
  for (size_t i = 0; i < plan.units.size(); ++i) {
    if (plan.found[i]) continue;
    // Every new entry carries the run's facts, so that a later planUnits can compare them through
    // sameFacts.
    entries[i].FactsUnit = results.factsUnit;
    entries[i].FactsKey = results.factsKey;
    entries[i].Facts = results.facts;
    out.emplace_back(plan.units[i].key, std::move(entries[i]));
  }
  return out;
}

}  // namespace quarlo::core
