// The loaded packages of one module, as Go's golang.org/x/tools/go/packages
// delivers them: identity, files, syntax trees, errors, module and imports.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gomodel/arena/arena.h"
#include "gomodel/ssa/program.h"
#include "gomodel/token/position.h"
#include "gomodel/types/graph.h"

namespace quarlo::gomodel::ast {
struct File;
}  // namespace quarlo::gomodel::ast

namespace quarlo::gomodel::packages {

// ErrorKind says where a package error comes from (packages.ErrorKind). Other
// values than these may occur and must be printed as numbers.
enum ErrorKind : int {
  UnknownError = 0,
  ListError = 1,
  ParseError = 2,
  TypeError = 3,
};

// Error is one error of a package (packages.Error).
struct Error {
  std::string Pos;  // "file:line:col" or "file:line" or "" when unknown
  std::string Msg;
  int Kind = UnknownError;  // an ErrorKind, or another number
};

// UnreadableFile is a Go file of a package that the load could not read, so
// that the package has no syntax tree of it. go/packages has no such record:
// it reports these files only as error texts, or not at all when the go
// command could not read them, so the front end finds them itself.
struct UnreadableFile {
  std::string Name;  // the file's path as it is on disk
  std::string Err;   // why it could not be read
};

// Module is the module that a package belongs to (packages.Module).
struct Module {
  std::string Path;       // module path
  std::string Version;    // module version, empty for the main module
  bool Main = false;      // whether this is the main module
  std::string Dir;        // directory holding the module's files, if any
  std::string GoMod;      // path to the go.mod file, if any
  std::string GoVersion;  // the go directive of go.mod, if any
  std::string Error;      // why the module could not be loaded; empty when it could
};

// Package is one loaded package (packages.Package). A root package of the load
// carries syntax; an imported package carries its identity, errors, module and
// import table only.
struct Package {
  std::string ID;       // unique in the load, e.g. "example.com/p [example.com/p.test]"
  std::string PkgPath;  // import path
  std::string Name;     // package name
  std::vector<std::string> GoFiles;             // absolute paths of the Go source files
  std::vector<std::string> CompiledGoFiles;     // absolute paths of the files given to the compiler
  std::vector<ast::File*> Syntax;               // one tree per parsed compiled Go file, in order
  std::vector<packages::Error> Errors;          // in the loader's order
  std::vector<UnreadableFile> UnreadableFiles;  // root packages only
  const packages::Module* Module = nullptr;     // nullptr when the package has no module
  std::map<std::string, Package*> Imports;      // import path -> package, never nullptr
  const types::Package* Types = nullptr;        // nullptr when the package was not type-checked
  const types::Info* TypesInfo = nullptr;       // root packages only; owned by the TypeGraph
  const ssa::Package* SsaPkg = nullptr;         // nullptr when no SSA package was built for it
};

// LoadedModule is everything loaded from one module directory. It owns the
// packages, the modules, the file set and the arena of the syntax trees; all
// pointers between them stay valid for its lifetime.
struct LoadedModule {
  std::string Dir;                                    // the module directory that was loaded
  token::FileSet FSet;                                // positions of every file of the load
  std::vector<Package*> Pkgs;                         // the root packages, in the loader's order
  std::vector<std::unique_ptr<Package>> AllPackages;  // roots and imports, each once
  std::vector<std::unique_ptr<packages::Module>> Modules;
  arena::Arena Arena;                     // holds the syntax trees and their strings
  types::TypeGraph TypeGraph;             // the types and objects of every package, held in Arena
  std::unique_ptr<ssa::Program> SsaProg;  // the SSA program, held in Arena; nullptr without one
};

}  // namespace quarlo::gomodel::packages
