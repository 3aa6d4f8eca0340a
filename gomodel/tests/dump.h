// The text form of a loaded module that the front end's "dump" command
// prints, made here from the C++ model, so that tests can compare the two.
#pragma once

#include <string>

#include "gomodel/packages/packages.h"

namespace quarlo::gomodel::tests {

// Dump prints module as the front end's dump command prints the same load.
std::string Dump(const packages::LoadedModule& module);

}  // namespace quarlo::gomodel::tests
