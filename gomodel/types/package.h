// Type-checked packages (types.Package).
#pragma once

#include <span>
#include <string_view>

namespace quarlo::gomodel::types {

class Scope;

// Package is a package as the type checker sees it (types.Package): a
// package of the load, or one that its packages import, known from export
// data (then its scope holds what the export data told).
class Package {
 public:
  Package() = default;
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;

  std::string_view Path() const { return path_; }
  std::string_view Name() const { return name_; }
  // Scope holds the package-level objects; its children are the file scopes.
  const types::Scope* Scope() const { return scope_; }
  // Imports are the packages imported directly, as go/types lists them.
  std::span<const Package* const> Imports() const { return imports_; }
  // GoVersion is the language version the package was checked for, e.g.
  // "go1.22"; empty when unknown.
  std::string_view GoVersion() const { return goVersion_; }

  void Set(std::string_view path, std::string_view name, const types::Scope* scope,
           std::string_view goVersion) {
    path_ = path;
    name_ = name;
    scope_ = scope;
    goVersion_ = goVersion;
  }
  void SetImports(std::span<const Package* const> imports) { imports_ = imports; }

 private:
  std::string_view path_;
  std::string_view name_;
  const types::Scope* scope_ = nullptr;
  std::span<const Package* const> imports_;
  std::string_view goVersion_;
};

}  // namespace quarlo::gomodel::types
