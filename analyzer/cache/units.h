// The units of the result cache below the project: each directory's package
// with its tests, keyed by its own files and those of the packages of the
// project that it imports, directly or not.
#pragma once

#include <string>
#include <vector>

#include "analyzer/cache/entry.h"
#include "analyzer/cache/tree.h"

namespace quarlo::cache {

// UnitKey names the result of one unit.
struct UnitKey {
  size_t Module = 0;       // the index of its module directory in the run's list
  std::string Dir;         // relative to the module's directory, "." for the module's own
  std::string ImportPath;  // the package's import path, which orders the loader's parts
  Key key{};
  // LibraryKey keys what the package alone, without its tests, is built
  // from: its directory's sources but the test files, and the libraries of
  // what they import.
  Key LibraryKey{};
};

// UnitKeys is the outcome of ComputeUnitKeys.
struct UnitKeys {
  // units in module order, and in import path order within a module.
  std::vector<UnitKey> units;
  // unavailable says, when not empty, why the project cannot be cached
  // unit by unit (it still can be as a whole).
  std::string unavailable;
};

// ComputeUnitKeys finds the units of tree, whose root is root, in the
// modules at moduleDirs (absolute, in the run's order), and keys each by
// what every unit reads (inputs, which holds the tools, the settings and
// the toolchain, followed by the files of the tree that belong to no unit,
// such as go.mod, go.sum and vendor), its own files (those in
// its directory, and in directories below it that hold no package, such as
// testdata), and the library of every unit it imports, directly or
// through those libraries: an importer reads of a package only what the
// package is built from, not its tests. Imports are read from the heads of
// all Go files of the directory, files that build constraints exclude
// included, so the set is never smaller than the go command's. Names of directories and of files
// that are not source are read by no build and left out. A unit that uses cgo also depends on
// every C, C++ and assembly file of the project, one that embeds files on
// the names of all files below its directory, and one with import
// declarations that cannot be read on every unit.
UnitKeys ComputeUnitKeys(const Tree& tree, const std::string& root,
                         const std::vector<std::string>& moduleDirs, KeyHasher inputs);

}  // namespace quarlo::cache
