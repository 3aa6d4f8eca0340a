/*
 * Answers the common questions over a package's type-checker maps, falling back from recorded
 * expression types to object types, and from explicit to implicit package names.
 */
#include "gomodel/types/info.h"

namespace quarlo::gomodel::types {

const types::Type* Info::TypeOf(const ast::Expr* e) const {
  bool found = false;
  // Types reports presence through found, so a recorded entry is returned even when it is nullptr.
  if (const types::Type* t = Types.TypeOf(e, &found); found) return t;
  if (const auto* id = ast::As<ast::Ident>(e)) {
    if (const Object* obj = ObjectOf(id)) return obj->Type();
  }
  return nullptr;
}

const Object* Info::ObjectOf(const ast::Ident* id) const {
  // A Defs entry holding nullptr, as for a package clause, falls through to Uses.
  if (auto it = Defs.find(id); it != Defs.end() && it->second != nullptr) return it->second;
  if (auto it = Uses.find(id); it != Uses.end()) return it->second;
  return nullptr;
}

const PkgName* Info::PkgNameOf(const ast::ImportSpec* spec) const {
  const Object* obj = nullptr;
  if (spec->Name != nullptr) {
    obj = ObjectOf(spec->Name);
  } else if (auto it = Implicits.find(spec); it != Implicits.end()) {
    obj = it->second;
  }
  return As<PkgName>(obj);
}

}  // namespace quarlo::gomodel::types
