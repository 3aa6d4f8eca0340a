// The syntax tree of Go source files, mirroring Go's go/ast package: node
// classes with go/ast's names and field order, positions computed as go/ast
// computes them, the depth-first walk and the generated-file test.
#pragma once

#include "gomodel/ast/node.h"
#include "gomodel/ast/nodes_gen.h"
#include "gomodel/ast/walk.h"

namespace quarlo::gomodel::ast {

// IsGenerated reports whether file carries the "// Code generated ... DO NOT
// EDIT." comment before its package clause, tested as ast.IsGenerated does.
bool IsGenerated(const File& file);

// IsGeneratedComment reports whether a comment's text holds a line that
// marks its file as generated, the test IsGenerated makes of each comment.
bool IsGeneratedComment(std::string_view text);

// Unparen returns e with any enclosing parentheses removed.
const Expr* Unparen(const Expr* e);

// IsExported reports whether name starts with an upper-case letter.
bool IsExported(std::string_view name);

}  // namespace quarlo::gomodel::ast
