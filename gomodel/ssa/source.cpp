/*
 * Files a package's function members and the methods of its member types under their declaring
 * file, sending each one through a single lambda that skips functions without bodies and functions
 * already filed.
 */
#include "gomodel/ssa/source.h"

#include <unordered_set>

namespace quarlo::gomodel::ssa {

FunctionsByFile GroupSourceFunctionsByFile(const Package* pkg, const token::FileSet* fset) {
  FunctionsByFile byFile;
  if (pkg == nullptr || fset == nullptr) return byFile;
  std::unordered_set<const Function*> taken;
  auto file = [&](const Function* fn) {
    // A method can appear in both MethodSet and PointerMethodSet; taken makes sure it is filed
    // only once.
    if (fn == nullptr || !fn->HasBody() || !taken.insert(fn).second) return;
    token::Position p = fset->PositionFor(fn->Pos(), true);
    if (!p.Filename.empty()) byFile[p.Filename].push_back(fn);
  };
  for (const auto& [name, m] : pkg->Members) {
    if (m.Type != nullptr) {
      for (const MethodValue& mv : m.Type->MethodSet) file(mv.Function);
      for (const MethodValue& mv : m.Type->PointerMethodSet) file(mv.Function);
    } else if (m.Func != nullptr) {
      file(m.Func);
    }
  }
  return byFile;
}

}  // namespace quarlo::gomodel::ssa
