/*
 * Reports what the package loader recorded: the Go version of the first module found, and the
 * errors of every package reachable through imports. importOrder walks each root with visitFrom, a
 * depth-first walk on an explicit stack, and all roots share one seen set, so each package appears
 * once and after its imports. printParseError then goes through that order and reports each
 * package that has errors or a module error. A module error shared by several packages is printed
 * only once.
 */
#include "analyzer/core/package_errors.h"

#include <set>
#include <utility>

#include "analyzer/logger/logger.h"

namespace quarlo::core {
namespace {

using gomodel::packages::Package;

// pendingPackage is a package whose imports the walk is going through.
struct pendingPackage {
  const Package* pkg;
  // Points into pkg->Imports, a map sorted by import path, so imports are visited in ascending
  // path order.
  std::map<std::string, Package*>::const_iterator nextImport;
};

// visitFrom appends root and what it imports, post-order, without recursion so
// that a long import chain cannot exhaust the stack.
void visitFrom(const Package* root, std::set<const Package*>& seen,
               std::vector<const Package*>& order) {
  // A package is marked seen when it is pushed rather than when it is finished, so a cycle cannot
  // push it twice. For a importing b importing a, b is emitted before a.
  if (root == nullptr || !seen.insert(root).second) return;
  std::vector<pendingPackage> stack{{root, root->Imports.begin()}};
  while (!stack.empty()) {
    // top refers into the vector, and it is only used before push_back, which may reallocate.
    pendingPackage& top = stack.back();
    if (top.nextImport == top.pkg->Imports.end()) {
      order.push_back(top.pkg);
      stack.pop_back();
      continue;
    }
    // The iterator is advanced before the child is pushed, so the parent resumes at its next
    // import once the child is done.
    const Package* imported = (top.nextImport++)->second;
    if (imported != nullptr && seen.insert(imported).second) {
      stack.push_back({imported, imported->Imports.begin()});
    }
  }
}

void printAndLogError(const std::string& text) {
  logger::PrintStdout(text);
  std::string record = text;
  // The log record drops one final line feed, which the printed text keeps.
  if (!record.empty() && record.back() == '\n') record.pop_back();
  logger::CommonLogger().Error(record);
}

std::string locatedText(const gomodel::packages::Error& error) {
  return (error.Pos.empty() ? std::string("-") : error.Pos) + ": " + error.Msg;
}

void reportPackage(const Package& pkg, bool isRoot,
                   std::set<const gomodel::packages::Module*>& reportedModules) {
  printAndLogError(std::string(isRoot ? "Errors occured while loading package '"
                                      : "Errors occured while loading imported package '") +
                   pkg.PkgPath + "':\n");
  for (const gomodel::packages::Error& error : pkg.Errors) {
    printAndLogError("  [" + errorKindWord(error.Kind) + "] " + locatedText(error) + "\n");
  }
  // A module shared by several packages has its error printed with the first of them in import
  // order only.
  if (pkg.Module != nullptr && !pkg.Module->Error.empty() &&
      reportedModules.insert(pkg.Module).second) {
    printAndLogError(pkg.Module->Error);
  }
  logger::PrintStdout("\n");
  // The empty record mirrors the blank line that separates packages on stdout.
  logger::CommonLogger().Error("");
}

bool hasModuleError(const Package& pkg) {
  return pkg.Module != nullptr && !pkg.Module->Error.empty();
}

}  // namespace

void printModuleGoVersion(const std::vector<Package*>& pkgs) {
  for (const Package* pkg : pkgs) {
    if (pkg == nullptr || pkg->Module == nullptr) continue;
    logger::CommonLogger().Info("go.mod path: " + pkg->Module->GoMod +
                                " GoVersion: " + pkg->Module->GoVersion);
    // Only the first package with a module is logged.
    return;
  }
}

std::string errorKindWord(int kind) {
  switch (kind) {
    case gomodel::packages::UnknownError:
      return "unknown error";
    case gomodel::packages::ListError:
      return "list error";
    case gomodel::packages::ParseError:
      return "parse error";
    case gomodel::packages::TypeError:
      return "type error";
    default:
      return "error(" + std::to_string(kind) + ")";
  }
}

std::vector<const Package*> importOrder(const std::vector<Package*>& roots) {
  std::set<const Package*> seen;
  std::vector<const Package*> order;
  // seen is shared across roots, so a root already reached from an earlier one is not listed
  // again.
  for (const Package* root : roots) visitFrom(root, seen, order);
  return order;
}

void printParseError(const std::vector<Package*>& pkgs) {
  std::set<const Package*> roots(pkgs.begin(), pkgs.end());
  std::set<const gomodel::packages::Module*> reportedModules;
  for (const Package* pkg : importOrder(pkgs)) {
    if (pkg->Errors.empty() && !hasModuleError(*pkg)) continue;
    reportPackage(*pkg, roots.contains(pkg), reportedModules);
  }
}

}  // namespace quarlo::core
