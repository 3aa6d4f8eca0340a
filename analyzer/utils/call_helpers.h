// What a call calls: the callee's name, its object and its resolved full
// name; and the receiver name of a method declaration.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "gomodel/ast/ast.h"
#include "gomodel/types/info.h"
#include "gomodel/types/type.h"

namespace quarlo::utils {

// CallFullName is the resolved name of a called function or method.
struct CallFullName {
  // Package is the import path of the package declaring the callee:
  // "builtin" for a predeclared function, empty when there is none (the
  // methods of error).
  std::string Package;
  // Receiver is, for a method, typeShortName of the receiver's type.
  std::string Receiver;
  // Name is the callee's own name.
  std::string Name;
  // Kind is "function" or "method".
  std::string Kind;

  bool operator==(const CallFullName&) const = default;
};

// GetCallName returns the callee's name when it is an identifier, the
// selected name when it is a selector expression, and the empty text for
// any other callee (a function literal, an index or parenthesised
// expression, a call result).
std::string_view GetCallName(const gomodel::ast::CallExpr* callexpr);

// IsComparableCallName reports whether two calls of the function named name
// may be compared as if they were values: len and cap only read their
// argument, while any other call may return something new each time.
bool IsComparableCallName(std::string_view name);

// GetCallType returns the object that the callee denotes: that of an
// identifier, or for a selector that of its recorded selection, else that
// of its selected name. nullptr for other callees and missing information.
const gomodel::types::Object* GetCallType(const gomodel::ast::CallExpr* call,
                                          const gomodel::types::Info* info);

// GetCallFullName resolves the callee of call: a built-in function, a
// method or func-typed field selected from a value (Kind "method"), or a
// package-qualified name (Kind "function"). A plain identifier that is not
// a built-in, such as a function of the same package, is not resolved.
std::optional<CallFullName> GetCallFullName(const gomodel::types::Info* info,
                                            const gomodel::ast::CallExpr* call);

// typeShortName names a receiver type briefly: the declared name of a
// named type (no package, no type arguments) or of a basic type, looked
// through pointers; the empty text for any other type, aliases included.
std::string typeShortName(const gomodel::types::Type* t);

// GetFuncReceiver returns the first name of the receiver of a method
// declaration, or nullptr for a function and for an unnamed receiver.
const gomodel::ast::Ident* GetFuncReceiver(const gomodel::ast::FuncDecl* funcDecl);

}  // namespace quarlo::utils
