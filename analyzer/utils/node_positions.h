// Where nodes stand in the source: their lines, whether one lies within
// another, and the comments between two positions.
#pragma once

#include <string>

#include "gomodel/ast/ast.h"
#include "gomodel/token/position.h"

namespace quarlo::utils {

// GetLineNumber is the line of n's start, after line directives; 0 for an
// absent node or a position that no file of fset holds.
int GetLineNumber(const gomodel::ast::Node* n, const gomodel::token::FileSet* fset);

// GetEndLineNumber is the line of n's end position (just after its last
// character), after line directives; 0 as for GetLineNumber.
int GetEndLineNumber(const gomodel::ast::Node* n, const gomodel::token::FileSet* fset);

// Contains reports whether child's source range lies within parent's. The
// answer is positional only: it does not ask whether child is a descendant.
bool Contains(const gomodel::ast::Node* parent, const gomodel::ast::Node* child);

// GetCommentsBetween concatenates, with no separator, the full texts of the
// comments that start strictly after firstPos and strictly before
// secondPos. The analyzer's own control comments (those holding "//-V8" or
// "//+V8") are left out, so that a false-alarm mark does not make two
// otherwise equal fragments look different.
std::string GetCommentsBetween(const gomodel::ast::List<gomodel::ast::CommentGroup>& comments,
                               gomodel::token::Pos firstPos, gomodel::token::Pos secondPos);

}  // namespace quarlo::utils
