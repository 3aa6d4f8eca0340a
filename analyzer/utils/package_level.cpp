/*
 * Walks the identifiers under an expression and asks the type information whether any of them
 * resolves to an object whose parent scope is its own package's top-level scope.
 */
#include "analyzer/utils/package_level.h"

#include "analyzer/utils/idents.h"
#include "gomodel/types/info.h"
#include "gomodel/types/object.h"
#include "gomodel/types/package.h"

namespace quarlo::utils {
namespace {

namespace types = gomodel::types;

bool isPackageLevel(const types::Object* obj) {
  // An object without a package or without a parent scope counts as not package-level.
  if (obj == nullptr || obj->Pkg() == nullptr || obj->Parent() == nullptr) return false;
  return obj->Parent() == obj->Pkg()->Scope();
}

}  // namespace

bool MentionsPackageLevelObject(const gomodel::ast::Node* expr, const types::Info* info) {
  if (info == nullptr) return false;
  for (const gomodel::ast::Ident* id : CollectIdents(expr)) {
    if (isPackageLevel(info->ObjectOf(id))) return true;
  }
  return false;
}

}  // namespace quarlo::utils
