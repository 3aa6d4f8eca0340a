// Finding the Go modules of a project tree.
#pragma once

#include <string>
#include <vector>

#include "analyzer/analyzerErrors/kinds.h"

namespace quarlo::core {

// GoModules is the result of findGoModules.
struct GoModules {
  std::vector<std::string> dirs;  // module directories, in walk order
  analyzerErrors::Error error;    // the walk's failure; dirs then holds what was found before it
};

// findGoModules walks the tree below root (root included) and returns every
// directory that holds a go.mod file. Directories are read in lexical order and
// nothing is skipped: vendor, testdata and hidden directories are modules like
// any other. Symbolic links inside the tree are not followed; root itself may
// be one, and the directories found are then named below root as given. The
// first entry that cannot be read stops the walk.
GoModules findGoModules(const std::string& root);

}  // namespace quarlo::core
