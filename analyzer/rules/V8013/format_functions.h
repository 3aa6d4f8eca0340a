// The printf-style functions and methods that V8013 checks.
#pragma once

#include <compare>
#include <optional>
#include <set>
#include <string>

#include "gomodel/ast/ast.h"
#include "gomodel/types/info.h"

namespace quarlo::rules {

// funcKey names a function as V8013 recognises it. For a package-level
// function packName is the package name as the call spells it and typeName
// is empty; for a method they are the package name and the name of the
// receiver's named type.
struct funcKey {
  std::string packName;
  std::string typeName;
  std::string funcName;

  auto operator<=>(const funcKey&) const = default;
};

// formattingFunctions holds the functions whose first argument is a printf
// format.
extern const std::set<funcKey> formattingFunctions;

// CalleeKey returns the key of what call calls, when the callee is a
// selector that selects a function of at least one parameter, and for a
// method when the value it is selected from has a named type (through
// pointers); nullopt otherwise.
std::optional<funcKey> CalleeKey(const gomodel::ast::CallExpr& call,
                                 const gomodel::types::Info& info);

}  // namespace quarlo::rules
