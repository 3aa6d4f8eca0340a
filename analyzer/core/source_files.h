// Which user source file each syntax tree of a package stands for. A package
// that uses cgo is compiled from files that cgo writes into the build cache:
// its translation of each user file, whose line directives lead back to that
// file, and support files of its own. Only user files become jobs.
#pragma once

#include <optional>
#include <string>

#include "gomodel/ast/ast.h"
#include "gomodel/packages/packages.h"
#include "gomodel/token/position.h"

namespace quarlo::core {

// sourceFile is the user file behind one syntax tree of a package.
struct sourceFile {
  std::string name;             // the user's file, as positions in the tree report it
  bool cgoTranslation = false;  // the tree is cgo's translation of that file
};

// sourceFileOf returns the user file behind the package's index-th tree, or
// nothing for a file that the toolchain wrote for itself.
std::optional<sourceFile> sourceFileOf(const gomodel::packages::Package& pkg, size_t index,
                                       const gomodel::token::FileSet& fset);

// isGeneratedSource reports whether the user file behind tree is generated.
// For a cgo translation, the comments cgo put before the user's text do not
// count: they mark cgo's file as generated, not the user's.
bool isGeneratedSource(const gomodel::ast::File& tree, const sourceFile& file,
                       const gomodel::token::FileSet& fset);

}  // namespace quarlo::core
