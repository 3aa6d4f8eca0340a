#include "analyzer/precompute/precompute.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quarlo::precompute {
namespace {

using gomodel::packages::Package;
using ::testing::ElementsAre;

// recorder collects the import paths it is handed, wanting imports whose path
// starts with wantedPrefix.
class recorder : public Collector {
 public:
  explicit recorder(std::string wantedPrefix) : wantedPrefix_(std::move(wantedPrefix)) {}
  bool WantsImported(const Package& pkg) const override {
    return pkg.PkgPath.starts_with(wantedPrefix_);
  }
  void CollectPackage(const Package& pkg, Info&) override { seen.push_back(pkg.PkgPath); }
  std::vector<std::string> seen;

 private:
  std::string wantedPrefix_;
};

Package pkg(const std::string& path, std::vector<Package*> imports = {}) {
  Package p;
  p.PkgPath = path;
  for (Package* i : imports) p.Imports[i->PkgPath] = i;
  return p;
}

TEST(WalkPackages, RootsGoToEveryCollectorImportsOnlyWhereWanted) {
  // Two modules: a imports b and std/x; b imports std/y; c (other module) imports b and a.
  Package stdY = pkg("std/y");
  Package stdX = pkg("std/x");
  Package b = pkg("m/b", {&stdY});
  Package a = pkg("m/a", {&b, &stdX});
  Package c = pkg("n/c", {&b, &a});
  PackagesByModule packages{{"/m", {&a}}, {"/n", {&c}}};
  recorder all("");
  recorder rootsOnly("nothing/");
  recorder onlyStd("std/");
  Info info;

  walkPackages(packages, {&all, &rootsOnly, &onlyStd}, info);

  // Roots first, then breadth first by ascending import path, each package once.
  EXPECT_THAT(all.seen, ElementsAre("m/a", "n/c", "m/b", "std/x", "std/y"));
  EXPECT_THAT(rootsOnly.seen, ElementsAre("m/a", "n/c"));
  EXPECT_THAT(onlyStd.seen, ElementsAre("m/a", "n/c", "std/x", "std/y"));
}

TEST(WalkPackages, SurvivesImportCycles) {
  Package a = pkg("a");
  Package b = pkg("b", {&a});
  a.Imports["b"] = &b;
  recorder all("");
  Info info;
  walkPackages({{"/m", {&a}}}, {&all}, info);
  EXPECT_THAT(all.seen, ElementsAre("a", "b"));
}

}  // namespace
}  // namespace quarlo::precompute
