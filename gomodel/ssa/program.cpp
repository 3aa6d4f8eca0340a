/*
 * Implements the name lookups of packages and programs and the process-wide serial counter. Each
 * Package accessor finds the member by name in the ordered Members map and returns it only when
 * its Token is the kind asked for, so a name bound to another kind yields nullptr.
 */
#include "gomodel/ssa/program.h"

#include <atomic>

namespace quarlo::gomodel::ssa {

// The counter starts at 1, and fetch_add returns the value before the increment, so the first
// serial is 1; the atomic gives concurrent callers distinct numbers.
uint64_t NewSerial() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1);
}
namespace {

// Gives nullptr when the name is absent or is bound to a member of another kind.
const Member* find(const Package& pkg, std::string_view name, token::Token tok) {
  auto it = pkg.Members.find(name);
  return it != pkg.Members.end() && it->second.Token == tok ? &it->second : nullptr;
}

}  // namespace

const Function* Package::Func(std::string_view name) const {
  const Member* m = find(*this, name, token::Token::FUNC);
  return m != nullptr ? m->Func : nullptr;
}

const Global* Package::Var(std::string_view name) const {
  const Member* m = find(*this, name, token::Token::VAR);
  return m != nullptr ? m->Var : nullptr;
}

const NamedConst* Package::Const(std::string_view name) const {
  const Member* m = find(*this, name, token::Token::CONST);
  return m != nullptr ? m->Const : nullptr;
}

const ssa::Type* Package::Type(std::string_view name) const {
  const Member* m = find(*this, name, token::Token::TYPE);
  return m != nullptr ? m->Type : nullptr;
}

// The scan follows Packages' order, roots first, so the first package with the path wins.
const Package* Program::ImportedPackage(std::string_view path) const {
  for (const auto& pkg : Packages) {
    if (pkg->Path == path) return pkg.get();
  }
  return nullptr;
}

// Objects that the snapshot reader put no function for give nullptr.
const Function* Program::FuncValue(const types::Object* obj) const {
  auto it = funcsByObject_.find(obj);
  return it != funcsByObject_.end() ? it->second : nullptr;
}

}  // namespace quarlo::gomodel::ssa
