// The identifiers of a subtree, alone or as dotted selector names.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "gomodel/ast/ast.h"

namespace quarlo::utils {

// CollectIdents returns every identifier under expr (expr included),
// depth-first in source order: selector names, package names and type
// names too. An absent expr gives an empty list.
std::vector<const gomodel::ast::Ident*> CollectIdents(const gomodel::ast::Node* expr);

// CollectIdentNames returns the names of the identifiers under expr.
std::set<std::string> CollectIdentNames(const gomodel::ast::Node* expr);

// CollectIdentNamesWithSelExpr returns the names of the identifiers under
// expr and, for every selector expression there, its dotted name (see
// CollectSelExprName): a.b.c gives a, b, c, a.b and a.b.c.
std::set<std::string> CollectIdentNamesWithSelExpr(const gomodel::ast::Node* expr);

// CollectSelExprName joins with "." the names of all identifiers inside
// sel in source order. Identifiers of index and call operands count too, so
// a[i].f gives "a.i.f": the name tells selector paths apart, it is not Go.
std::string CollectSelExprName(const gomodel::ast::SelectorExpr* sel);

}  // namespace quarlo::utils
