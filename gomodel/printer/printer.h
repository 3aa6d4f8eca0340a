// The canonical Go source printer.
#pragma once

#include <string>

#include "gomodel/ast/node.h"
#include "gomodel/token/position.h"

namespace quarlo::gomodel::printer {

// Print returns node printed as Go source in the standard formatter's layout
// (go/printer with tab indentation, blank padding for alignment and tab
// width 8): spacing by operator precedence, the source's line breaks inside
// lists kept, aligned key-value pairs and struct fields, trailing blanks
// trimmed, and no comments. node may be an expression, statement,
// declaration, spec or file, positioned by fset. Nothing is printed for a
// nil node or another kind, and parts of a malformed tree (a missing child)
// are left out; the text produced for the rest is returned.
std::string Print(const token::FileSet& fset, const ast::Node* node);

}  // namespace quarlo::gomodel::printer
