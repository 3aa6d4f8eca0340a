// The result cache unit by unit: which units of the project an earlier run
// left results for that still hold, which must be loaded again, and the
// entries that a complete run leaves for each unit.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "analyzer/cache/entry.h"
#include "analyzer/cache/store.h"
#include "analyzer/cache/units.h"
#include "analyzer/core/jobs.h"

namespace quarlo::core {

// unitPlan is what a run takes from the cache unit by unit.
struct unitPlan {
  std::vector<cache::UnitKey> units;  // every unit of the project; empty when not cached so
  // found holds, for each unit, the entry that still holds for it.
  std::vector<std::optional<cache::Entry>> found;
  // partial says that the run takes some units from the cache and loads
  // the others; the process facts are then those that the entries were
  // found with (see rules::ProcessFactsText).
  bool partial = false;
  std::string factsUnit;
  std::string factsKey;
  std::string facts;
  // unusable says why entry files that existed could not be read; they have
  // been removed.
  std::vector<std::string> unusable;
  // whole says, when not empty, why no unit is taken from the cache alone.
  std::string whole;
};

// planUnits looks up each unit's entry in store and decides what holds. A
// unit's entry holds when its key is found and it was computed with the
// process facts that a full run would build now. A run builds them from
// the first package directory with a file to analyse, so the facts that an
// entry names hold when what they were built from is unchanged (the unit's
// library, or the whole unit when they came from its tests) and so is
// every unit before it in import path order. Without a rule that keeps
// such facts, every found entry holds; with one and several modules, none
// does, since the facts then come from whichever module is read first.
unitPlan planUnits(std::vector<cache::UnitKey> units, const cache::Store& store, bool needsFacts,
                   size_t moduleCount);

// unitName is how an entry names a unit: its module's index, a space, and
// its directory.
std::string unitName(const cache::UnitKey& unit);

// unitDirectories maps the directory of each unit of plan, absolute as the
// run's module directories give it, to its index in plan.units.
std::map<std::string, size_t> unitDirectories(const unitPlan& plan,
                                              const std::vector<std::string>& moduleDirs);

// unitOfFile is the index of the unit whose directory holds filename.
std::optional<size_t> unitOfFile(const std::map<std::string, size_t>& dirs,
                                 const std::string& filename);

// dirsToLoad gives, for each module directory with units to load, their
// directories as the front end takes them.
std::map<std::string, std::vector<std::string>> dirsToLoad(
    const unitPlan& plan, const std::vector<std::string>& moduleDirs);

// unitResults is what a complete run found, for the entries of its units.
struct unitResults {
  const std::vector<foundFile>* found = nullptr;  // every file found
  std::string factsUnit;                          // see cache::Entry
  std::string factsKey;
  std::string facts;
};

// factsSource says what the facts of a run that built them from the package
// with that identifier in unit were built from, as cache::Entry keeps it:
// the unit's library for the package itself, the whole unit for its test
// variant or external test package.
std::string factsSource(const cache::UnitKey& unit, const std::string& packageID);

// unitEntries splits files, the analysed files of a complete run, and
// results into one entry per unit that the run loaded (units that it took
// from the cache are left out); nullopt when a file found lies in no such
// unit, so that no unit entry can be trusted.
std::optional<std::vector<std::pair<cache::Key, cache::Entry>>> unitEntries(
    const unitPlan& plan, const std::vector<std::string>& moduleDirs,
    const std::vector<cache::FileResult>& files, const unitResults& results);

}  // namespace quarlo::core
