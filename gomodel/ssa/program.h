// The SSA program of one loaded module and its packages and members
// (ssa.Program, ssa.Package, ssa.Member, ssa.NamedConst, ssa.Type).
#pragma once

#include <cstdint>

#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gomodel/ssa/body_lease.h"
#include "gomodel/ssa/function.h"
#include "gomodel/ssa/values.h"
#include "gomodel/token/token.h"

namespace quarlo::gomodel::packages {
struct Package;
}  // namespace quarlo::gomodel::packages

namespace quarlo::gomodel::types {
class Package;
}  // namespace quarlo::gomodel::types

namespace quarlo::gomodel::ssa {

struct Program;

// NewSerial returns a number that it has not returned before in this
// process (thread-safe).
uint64_t NewSerial();

// NamedConst is a package-level constant. It is not a Value: it holds one.
struct NamedConst {
  const ssa::Const* Value = nullptr;
  const types::Object* Object = nullptr;
  const ssa::Package* Pkg = nullptr;
};

// MethodValue is one method of a method set and the function that
// implements it (Program.MethodValue of the method's selection).
struct MethodValue {
  const types::Object* Method = nullptr;
  const ssa::Function* Function = nullptr;
};

// Type is a package-level named type, with the implementations of the
// methods of its method set and of its pointer's. Interface methods and the
// methods of generic types have no implementation and are not listed.
struct Type {
  const types::Object* Object = nullptr;  // the TypeName
  const ssa::Package* Pkg = nullptr;
  std::span<const MethodValue> MethodSet;         // of T
  std::span<const MethodValue> PointerMethodSet;  // of *T
};

// Member is a member of a package: exactly one of Func, Var, Const and Type
// is set, as Token says (FUNC, VAR, CONST or TYPE).
struct Member {
  token::Token Token = token::Token::ILLEGAL;
  std::string_view Name;
  token::Pos Pos = token::NoPos;
  const ssa::Function* Func = nullptr;
  const ssa::Global* Var = nullptr;
  const ssa::NamedConst* Const = nullptr;
  const ssa::Type* Type = nullptr;
};

// Package is one package of the program. A package built from syntax (a
// root of the load) lists all its members; a package created from types
// alone lists the members that the program's code names.
struct Package {
  // Serial is a number no other package or program of the process has, even
  // after this one is gone, so that process-wide records can name it.
  uint64_t Serial = NewSerial();
  const ssa::Program* Prog = nullptr;
  // Pkg is the type-checked package; nullptr when the snapshot had no type
  // graph.
  const types::Package* Pkg = nullptr;
  std::string_view Path;
  std::string_view Name;
  // Source is the loaded package the code was built from, nullptr for a
  // package created from types.
  const packages::Package* Source = nullptr;
  std::map<std::string_view, Member> Members;

  // Func, Var, Const and Type return the member of that name and kind, or
  // nullptr.
  const ssa::Function* Func(std::string_view name) const;
  const ssa::Global* Var(std::string_view name) const;
  const ssa::NamedConst* Const(std::string_view name) const;
  const ssa::Type* Type(std::string_view name) const;
};

// Program is the SSA program of one module: the packages of the load and
// the packages they import, and every function that their code names.
// Its functions, blocks, instructions and values live in the module's
// arena, but for the bodies that it keeps encoded: those are read while a
// BodyLease holds them, into memory of the lease's.
struct Program {
  // Serial is a number no other program or package of the process has, even
  // after this one is gone, so that process-wide records can name it.
  uint64_t Serial = NewSerial();
  // Packages are the packages of the program: the roots' first, in load
  // order, then the imported ones by path.
  std::vector<std::unique_ptr<Package>> Packages;
  // Functions are all the functions of the snapshot: the source functions,
  // the synthetic ones that code names, and the external ones it calls.
  std::vector<const Function*> Functions;
  std::vector<const Global*> Globals;

  // ImportedPackage is the package with the given import path, or nullptr.
  // When test variants share a path, the first one is returned.
  const Package* ImportedPackage(std::string_view path) const;
  // FuncValue is the function of a declared function or method object, or
  // nullptr (Program.FuncValue).
  const Function* FuncValue(const types::Object* obj) const;

  // Set by the snapshot reader: the functions by their objects.
  std::unordered_map<const types::Object*, const Function*> funcsByObject_;
  // Set by the snapshot reader when it keeps bodies encoded.
  std::unique_ptr<BodySource> bodies_;
  // Guards the bodies' lease counts, bodyArenas_ and the reads of bodies.
  mutable std::mutex bodiesMutex_;
  // The arena of each body that a lease holds read.
  mutable std::unordered_map<const Function*, std::shared_ptr<arena::Arena>> bodyArenas_;
};

}  // namespace quarlo::gomodel::ssa
