// The precompute step: one pass over every loaded package, before any rule
// runs, for analyses that need data from the whole program.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "gomodel/packages/packages.h"

namespace quarlo::precompute {

// Info is the shared record that every rule context receives as Precomputed.
// No collector fills it yet, so it carries no data.
struct Info {};

// Collector gathers data from packages into Info.
class Collector {
 public:
  virtual ~Collector() = default;
  // WantsImported reports whether pkg, reached only through imports, should be
  // collected too. Root packages are always collected.
  virtual bool WantsImported(const gomodel::packages::Package& pkg) const = 0;
  // CollectPackage records what the collector needs from pkg.
  virtual void CollectPackage(const gomodel::packages::Package& pkg, Info& info) = 0;
};

// PackagesByModule maps a module directory to the root packages loaded from it.
using PackagesByModule = std::map<std::string, std::vector<gomodel::packages::Package*>>;

// Collect runs every registered collector over packages and returns the Info
// they built.
Info Collect(const PackagesByModule& packages);

// walkPackages visits every root package of packages and, breadth first, what
// they import, each package once. Roots go to every collector, imported
// packages to the collectors that want them.
void walkPackages(const PackagesByModule& packages, const std::vector<Collector*>& collectors,
                  Info& info);

// collectPackage hands pkg to collectors; transitive says pkg was reached
// through imports only.
void collectPackage(const std::vector<Collector*>& collectors,
                    const gomodel::packages::Package& pkg, bool transitive, Info& info);

}  // namespace quarlo::precompute
