#include "analyzer/core/source_files.h"

#include <algorithm>

namespace quarlo::core {
namespace {

namespace ast = gomodel::ast;
namespace packages = gomodel::packages;

bool isGoFileOf(const packages::Package& pkg, const std::string& name) {
  return std::find(pkg.GoFiles.begin(), pkg.GoFiles.end(), name) != pkg.GoFiles.end();
}

// fileNameOf is the name of the package's index-th tree as the position of
// its package clause gives it. A file whose package clause did not parse has
// no positions at all; its name is then the compiled file at the same place,
// as the loader parses those in order.
std::string fileNameOf(const packages::Package& pkg, size_t index,
                       const gomodel::token::FileSet& fset) {
  std::string name = fset.Position(pkg.Syntax[index]->Package).Filename;
  if (name.empty() && pkg.Syntax.size() == pkg.CompiledGoFiles.size()) {
    name = pkg.CompiledGoFiles[index];
  }
  return name;
}

}  // namespace

std::optional<sourceFile> sourceFileOf(const packages::Package& pkg, size_t index,
                                       const gomodel::token::FileSet& fset) {
  std::string name = fileNameOf(pkg, index, fset);
  std::string compiled = fset.PositionFor(pkg.Syntax[index]->Package, false).Filename;
  // Without a list of source files, or without positions, every tree is taken
  // for the user's own.
  if (pkg.GoFiles.empty() || compiled.empty() || isGoFileOf(pkg, compiled)) {
    return sourceFile{std::move(name), false};
  }
  if (isGoFileOf(pkg, name)) return sourceFile{std::move(name), true};
  return std::nullopt;
}

bool isGeneratedSource(const ast::File& tree, const sourceFile& file,
                       const gomodel::token::FileSet& fset) {
  if (!file.cgoTranslation) return ast::IsGenerated(tree);
  for (const ast::CommentGroup* group : tree.Comments) {
    if (group == nullptr) continue;
    for (const ast::Comment* comment : group->List) {
      if (comment == nullptr) continue;
      if (comment->Pos() > tree.Package) return false;
      if (fset.Position(comment->Pos()).Filename != file.name) continue;
      if (ast::IsGeneratedComment(comment->Text)) return true;
    }
  }
  return false;
}

}  // namespace quarlo::core
