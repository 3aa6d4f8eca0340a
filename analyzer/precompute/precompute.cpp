/*
 * Runs the precompute pass. Collect gets the registered collectors; when there are any,
 * walkPackages visits each package once, roots first in module-directory order, then imports
 * breadth first, and passes each to collectPackage. Imported packages reach only the collectors
 * whose WantsImported accepts them.
 */
#include "analyzer/precompute/precompute.h"

#include <deque>
#include <set>

namespace quarlo::precompute {
namespace {

using gomodel::packages::Package;

// registeredCollectors lists the collectors of this build; none so far.
std::vector<Collector*> registeredCollectors() { return {}; }

}  // namespace

Info Collect(const PackagesByModule& packages) {
  Info info;
  std::vector<Collector*> collectors = registeredCollectors();
  // With no collectors the walk is skipped and an empty Info comes back.
  if (!collectors.empty()) walkPackages(packages, collectors, info);
  return info;
}

void walkPackages(const PackagesByModule& packages, const std::vector<Collector*>& collectors,
                  Info& info) {
  std::set<const Package*> seen;
  std::deque<const Package*> queue;
  for (const auto& [dir, roots] : packages) {
    for (const Package* root : roots) {
      // One seen set covers roots and imports alike, so a package that is both a root and imported
      // is collected once, as a root, and import cycles end.
      if (root == nullptr || !seen.insert(root).second) continue;
      collectPackage(collectors, *root, /*transitive=*/false, info);
      queue.push_back(root);
    }
  }
  while (!queue.empty()) {
    const Package* pkg = queue.front();
    queue.pop_front();
    for (const auto& [path, imported] : pkg->Imports) {
      // Null imports are skipped, like null roots.
      if (imported == nullptr || !seen.insert(imported).second) continue;
      collectPackage(collectors, *imported, /*transitive=*/true, info);
      queue.push_back(imported);
    }
  }
}

void collectPackage(const std::vector<Collector*>& collectors, const Package& pkg, bool transitive,
                    Info& info) {
  for (Collector* collector : collectors) {
    // Roots never ask WantsImported.
    if (!transitive || collector->WantsImported(pkg)) collector->CollectPackage(pkg, info);
  }
}

}  // namespace quarlo::precompute
