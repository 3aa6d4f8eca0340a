// The key of a project's result: the digest of everything the analysis of
// the project reads, computed without loading a package.
#pragma once

#include <string>
#include <vector>

#include "analyzer/cache/entry.h"
#include "analyzer/cache/tree.h"
#include "analyzer/cache/units.h"

namespace quarlo::cache {

// KeyInputs is what decides a run's result besides the project's files.
struct KeyInputs {
  // Tools is the identity of the programs that compute the result (the
  // analyzer's and the front end's executables, each as toolIdentity gives
  // it) and anything else that selects how they work.
  std::vector<std::string> Tools;
  // Settings is the settings that change what the rules report, as
  // SettingsText writes them.
  std::string Settings;
  // ModuleDirs are the module directories, in load order; GoEnvironments
  // holds, for each, what `go env` reports there about the toolchain and the
  // build (version, root, platform, flags, experiments, cgo settings).
  std::vector<std::string> ModuleDirs;
  std::vector<std::string> GoEnvironments;
  // Root is the project directory, absolute.
  std::string Root;
  // CacheDir is the result cache's directory, left out of the walk when it
  // lies below Root: its entries change with every run.
  std::string CacheDir;
};

// ProjectKeyResult is the outcome of ProjectKey.
struct ProjectKeyResult {
  Key key{};
  // uncacheable says, when not empty, why no key can stand for the result:
  // the project reads something that the key cannot see.
  std::string uncacheable;
};

// ProjectKey digests inputs and every file under inputs.Root: the names of
// all files and directories, and the contents of those that the go command
// or cgo read as sources (Go files, go.mod, go.sum, go.work, vendor lists,
// C, C++, assembly and object files). Directories of version control
// systems are left out. Dependencies in the module cache are named by their
// versions in go.mod and go.sum, and the standard library by the Go
// version; a replacement or workspace directory outside the root makes the
// project uncacheable.
ProjectKeyResult ProjectKey(const KeyInputs& inputs);

// ProjectKeys is the outcome of ProjectAndUnitKeys.
struct ProjectKeys {
  ProjectKeyResult project;
  UnitKeys units;  // empty when the project is uncacheable
};

// ProjectAndUnitKeys gives ProjectKey and the keys of the project's units
// (see ComputeUnitKeys) from one walk of the tree.
ProjectKeys ProjectAndUnitKeys(const KeyInputs& inputs);

// toolIdentity names the executable at path by its size, modification time,
// inode and device, which change whenever it is rebuilt or replaced; empty
// when it cannot be examined.
std::string toolIdentity(const std::string& path);

}  // namespace quarlo::cache
