// Loading the framework's fixture module through the real front end, and
// finding its files.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gomodel/frontendRunner/runner.h"
#include "gomodel/packages/packages.h"
#include "tests/testutil/process.h"

namespace quarlo::analysis {

// LoadFreshWalkFixture loads analyzer/analysis/testdata/walk anew: a model
// that no walk of this process has seen yet.
inline std::shared_ptr<gomodel::packages::LoadedModule> LoadFreshWalkFixture() {
  gomodel::frontendRunner::CancelToken cancel;
  auto result = gomodel::frontendRunner::LoadModule(
      testutil::BinPath("quarlo-golang-frontend"),
      testutil::SourcePath("analyzer/analysis/testdata/walk"), cancel, [](std::string_view) {});
  if (result.Err != nullptr) ADD_FAILURE() << result.Err->Error();
  if (result.Module == nullptr) throw std::runtime_error("the walk fixture did not load");
  return std::shared_ptr<gomodel::packages::LoadedModule>(std::move(result.Module));
}

// LoadWalkFixture loads analyzer/analysis/testdata/walk once per process.
inline const gomodel::packages::LoadedModule& LoadWalkFixture() {
  static const std::shared_ptr<gomodel::packages::LoadedModule> module = LoadFreshWalkFixture();
  return *module;
}

// FixtureFile is one file of the fixture: its tree and its path.
struct FixtureFile {
  const gomodel::ast::File* tree = nullptr;
  std::string path;
};

// FindFixtureFile returns the file of module whose name ends in "/" + base.
inline FixtureFile FindFixtureFile(const gomodel::packages::LoadedModule& module,
                                   const std::string& base) {
  for (const gomodel::packages::Package* pkg : module.Pkgs) {
    for (const gomodel::ast::File* file : pkg->Syntax) {
      std::string name = module.FSet.Position(file->Package).Filename;
      if (name.ends_with("/" + base)) return {file, name};
    }
  }
  throw std::runtime_error("no fixture file " + base);
}

}  // namespace quarlo::analysis
