// Structural equality of syntax subtrees: positions and comment texts do not
// count, identifiers are matched through the type information.
#pragma once

#include <functional>

#include "gomodel/ast/ast.h"

namespace quarlo::gomodel::types {
struct Info;
}  // namespace quarlo::gomodel::types

namespace quarlo::utils {

// IdentPredicate decides whether two identifiers denote the same thing.
using IdentPredicate =
    std::function<bool(const gomodel::ast::Ident& x, const gomodel::ast::Ident& y)>;

// NodesEqual reports whether a and b are the same code: the same node kinds
// with equal fields, where two identifiers match when their objects have the
// same name and identical types. Two absent nodes are equal; an identifier
// without an object (the blank identifier, a package clause name, an
// unresolved name) matches nothing. info may be nullptr: every identifier
// then lacks an object.
bool NodesEqual(const gomodel::ast::Node* a, const gomodel::ast::Node* b,
                const gomodel::types::Info* info);

// NodesEqualConsiderSameObject is NodesEqual where two identifiers match only
// when they denote the very same object.
bool NodesEqualConsiderSameObject(const gomodel::ast::Node* a, const gomodel::ast::Node* b,
                                  const gomodel::types::Info* info);

// EqualInternal is the comparison behind both: identifiers are matched by
// identical, every other node field by field from the node table. Rules use
// the two operations above; this is for helpers that need an identifier rule
// of their own. It throws std::logic_error on a field of a class that no
// node table defines.
bool EqualInternal(const gomodel::ast::Node* x, const gomodel::ast::Node* y,
                   const IdentPredicate& identical);

}  // namespace quarlo::utils
