// Reporting what the loader recorded about packages: the module's Go version
// and the errors of every package reachable from the roots.
#pragma once

#include <string>
#include <vector>

#include "gomodel/packages/packages.h"

namespace quarlo::core {

// printModuleGoVersion logs the go.mod path and Go version of the module of
// the first package that has one. Nothing is printed.
void printModuleGoVersion(const std::vector<gomodel::packages::Package*>& pkgs);

// printParseError prints and logs the errors of every package reachable from
// pkgs through imports, each package once, dependencies before dependents.
void printParseError(const std::vector<gomodel::packages::Package*>& pkgs);

// errorKindWord names a package error kind: "parse error", "error(7)", ...
std::string errorKindWord(int kind);

// importOrder returns every package reachable from roots, each once, in the
// order in which printParseError reports them: a package's imports (by
// ascending import path) before the package, the roots in list order.
std::vector<const gomodel::packages::Package*> importOrder(
    const std::vector<gomodel::packages::Package*>& roots);

}  // namespace quarlo::core
