// Pos and End of every node kind, computed exactly as go/ast computes them.
// go/ast would panic on a nil child that the parser never leaves nil; here a
// nil child yields NoPos instead.
#include <string_view>

#include "gomodel/ast/ast.h"

namespace quarlo::gomodel::ast {
namespace {

// step is one move of a position computation: either the answer, or the
// child whose position (or end) is the node's. Following children in a loop
// rather than recursing keeps very deep trees from exhausting the stack.
struct step {
  // When next is null the computation stops and pos is the result; otherwise it continues at next.
  const Node* next;
  token::Pos pos;
};

step at(token::Pos p) { return {nullptr, p}; }
// A null child ends the computation with NoPos, so, for example, a FuncLit with a null Type has
// Pos NoPos.
step via(const Node* n) { return n != nullptr ? step{n, token::NoPos} : at(token::NoPos); }

// plus offsets a position, keeping NoPos + k as go/ast does (it does no check).
token::Pos plus(token::Pos p, int k) { return p + k; }

// No kind check is made here: every caller picks T from n->kind() first.
template <typename T>
const T* as(const Node* n) {
  return static_cast<const T*>(n);
}

// An unnamed parameter such as the one in func(int) has no names, so it starts at its type.
step fieldPos(const Field* f) {
  if (!f->Names.empty()) return via(f->Names.front());
  if (f->Type != nullptr) return via(f->Type);
  return at(token::NoPos);
}

// The tag ends a struct field when present; in a field declared as x int followed by a tag, the
// tag's End is the field's End.
step fieldEnd(const Field* f) {
  if (f->Tag != nullptr) return via(f->Tag);
  if (f->Type != nullptr) return via(f->Type);
  if (!f->Names.empty()) return via(f->Names.back());
  return at(token::NoPos);
}

// An unparenthesized single result list has no Opening, so it starts at its only field.
step fieldListPos(const FieldList* f) {
  if (token::IsValid(f->Opening)) return at(f->Opening);
  if (!f->List.empty()) return via(f->List.front());
  return at(token::NoPos);
}

// Closing is the position of a one-byte delimiter, so Closing 40 gives End 41.
step fieldListEnd(const FieldList* f) {
  if (token::IsValid(f->Closing)) return at(f->Closing + 1);
  if (!f->List.empty()) return via(f->List.back());
  return at(token::NoPos);
}

step funcTypePos(const FuncType* t) {
  // An interface method has no func keyword, so its signature starts at its parameter list; with
  // neither keyword nor params the result is Func itself, which is NoPos.
  if (token::IsValid(t->Func) || t->Params == nullptr) return at(t->Func);
  return via(t->Params);
}

step funcTypeEnd(const FuncType* t) {
  // A signature with results ends after them; otherwise it ends after its parameters.
  return t->Results != nullptr ? via(t->Results) : via(t->Params);
}

// Each case reads a recorded token position or defers to the leftmost child; kinds not listed give
// NoPos.
step exprPos(const Node* n) {
  switch (n->kind()) {
    case NodeKind::BadExpr:
      return at(as<BadExpr>(n)->From);
    case NodeKind::Ident:
      return at(as<Ident>(n)->NamePos);
    case NodeKind::Ellipsis:
      return at(as<Ellipsis>(n)->Ellipsis);
    case NodeKind::BasicLit:
      return at(as<BasicLit>(n)->ValuePos);
    case NodeKind::FuncLit:
      return via(as<FuncLit>(n)->Type);
    case NodeKind::CompositeLit: {
      auto* x = as<CompositeLit>(n);
      // A composite literal whose type is elided, such as an element {1, 2} inside a slice
      // literal, starts at its brace.
      return x->Type != nullptr ? via(x->Type) : at(x->Lbrace);
    }
    case NodeKind::ParenExpr:
      return at(as<ParenExpr>(n)->Lparen);
    case NodeKind::SelectorExpr:
      return via(as<SelectorExpr>(n)->X);
    case NodeKind::IndexExpr:
      return via(as<IndexExpr>(n)->X);
    case NodeKind::IndexListExpr:
      return via(as<IndexListExpr>(n)->X);
    case NodeKind::SliceExpr:
      return via(as<SliceExpr>(n)->X);
    case NodeKind::TypeAssertExpr:
      return via(as<TypeAssertExpr>(n)->X);
    case NodeKind::CallExpr:
      return via(as<CallExpr>(n)->Fun);
    case NodeKind::StarExpr:
      return at(as<StarExpr>(n)->Star);
    case NodeKind::UnaryExpr:
      return at(as<UnaryExpr>(n)->OpPos);
    case NodeKind::BinaryExpr:
      return via(as<BinaryExpr>(n)->X);
    case NodeKind::KeyValueExpr:
      return via(as<KeyValueExpr>(n)->Key);
    case NodeKind::ArrayType:
      return at(as<ArrayType>(n)->Lbrack);
    case NodeKind::StructType:
      return at(as<StructType>(n)->Struct);
    case NodeKind::FuncType:
      return funcTypePos(as<FuncType>(n));
    case NodeKind::InterfaceType:
      return at(as<InterfaceType>(n)->Interface);
    case NodeKind::MapType:
      return at(as<MapType>(n)->Map);
    case NodeKind::ChanType:
      return at(as<ChanType>(n)->Begin);
    default:
      return at(token::NoPos);
  }
}

step basicLitEnd(const BasicLit* x) {
  if (!token::IsValid(x->ValueEnd)) {
    // Without a recorded ValueEnd the literal is taken as its text's byte length: "0x1F" at 100
    // ends at 104.
    return at(x->ValuePos + static_cast<int>(x->Value.size()));
  }
  return at(x->ValueEnd);
}

step ellipsisEnd(const Ellipsis* x) {
  // A bare ... is three bytes, so Ellipsis 50 ends at 53; with an element type it ends where that
  // type ends.
  return x->Elt != nullptr ? via(x->Elt) : at(plus(x->Ellipsis, 3));
}

// End is the position just past a node's last byte, so the cases that read a closing delimiter add
// 1.
step exprEnd(const Node* n) {
  switch (n->kind()) {
    case NodeKind::BadExpr:
      return at(as<BadExpr>(n)->To);
    case NodeKind::Ident:
      // The name's byte length is added: "count" at 10 ends at 15.
      return at(as<Ident>(n)->NamePos + static_cast<int>(as<Ident>(n)->Name.size()));
    case NodeKind::Ellipsis:
      return ellipsisEnd(as<Ellipsis>(n));
    case NodeKind::BasicLit:
      return basicLitEnd(as<BasicLit>(n));
    case NodeKind::FuncLit:
      return via(as<FuncLit>(n)->Body);
    case NodeKind::CompositeLit:
      // plus keeps an unset Rbrace as NoPos + 1 rather than NoPos, matching go/ast.
      return at(plus(as<CompositeLit>(n)->Rbrace, 1));
    case NodeKind::ParenExpr:
      return at(plus(as<ParenExpr>(n)->Rparen, 1));
    case NodeKind::SelectorExpr:
      return via(as<SelectorExpr>(n)->Sel);
    case NodeKind::IndexExpr:
      return at(plus(as<IndexExpr>(n)->Rbrack, 1));
    case NodeKind::IndexListExpr:
      return at(plus(as<IndexListExpr>(n)->Rbrack, 1));
    case NodeKind::SliceExpr:
      return at(plus(as<SliceExpr>(n)->Rbrack, 1));
    case NodeKind::TypeAssertExpr:
      return at(plus(as<TypeAssertExpr>(n)->Rparen, 1));
    case NodeKind::CallExpr:
      return at(plus(as<CallExpr>(n)->Rparen, 1));
    case NodeKind::StarExpr:
      return via(as<StarExpr>(n)->X);
    case NodeKind::UnaryExpr:
      return via(as<UnaryExpr>(n)->X);
    case NodeKind::BinaryExpr:
      return via(as<BinaryExpr>(n)->Y);
    case NodeKind::KeyValueExpr:
      return via(as<KeyValueExpr>(n)->Value);
    case NodeKind::ArrayType:
      return via(as<ArrayType>(n)->Elt);
    case NodeKind::StructType:
      return via(as<StructType>(n)->Fields);
    case NodeKind::FuncType:
      return funcTypeEnd(as<FuncType>(n));
    case NodeKind::InterfaceType:
      return via(as<InterfaceType>(n)->Methods);
    case NodeKind::MapType:
      return via(as<MapType>(n)->Value);
    case NodeKind::ChanType:
      return via(as<ChanType>(n)->Value);
    default:
      return at(token::NoPos);
  }
}

step stmtPos(const Node* n) {
  switch (n->kind()) {
    case NodeKind::BadStmt:
      return at(as<BadStmt>(n)->From);
    case NodeKind::DeclStmt:
      return via(as<DeclStmt>(n)->Decl);
    case NodeKind::EmptyStmt:
      return at(as<EmptyStmt>(n)->Semicolon);
    case NodeKind::LabeledStmt:
      return via(as<LabeledStmt>(n)->Label);
    case NodeKind::ExprStmt:
      return via(as<ExprStmt>(n)->X);
    case NodeKind::SendStmt:
      return via(as<SendStmt>(n)->Chan);
    case NodeKind::IncDecStmt:
      return via(as<IncDecStmt>(n)->X);
    case NodeKind::AssignStmt: {
      auto* s = as<AssignStmt>(n);
      // An assignment with no left-hand side has nothing to start at and yields NoPos.
      return s->Lhs.empty() ? at(token::NoPos) : via(s->Lhs.front());
    }
    case NodeKind::GoStmt:
      return at(as<GoStmt>(n)->Go);
    case NodeKind::DeferStmt:
      return at(as<DeferStmt>(n)->Defer);
    case NodeKind::ReturnStmt:
      return at(as<ReturnStmt>(n)->Return);
    case NodeKind::BranchStmt:
      return at(as<BranchStmt>(n)->TokPos);
    case NodeKind::BlockStmt:
      return at(as<BlockStmt>(n)->Lbrace);
    case NodeKind::IfStmt:
      return at(as<IfStmt>(n)->If);
    case NodeKind::CaseClause:
      return at(as<CaseClause>(n)->Case);
    case NodeKind::SwitchStmt:
      return at(as<SwitchStmt>(n)->Switch);
    case NodeKind::TypeSwitchStmt:
      return at(as<TypeSwitchStmt>(n)->Switch);
    case NodeKind::CommClause:
      return at(as<CommClause>(n)->Case);
    case NodeKind::SelectStmt:
      return at(as<SelectStmt>(n)->Select);
    case NodeKind::ForStmt:
      return at(as<ForStmt>(n)->For);
    case NodeKind::RangeStmt:
      return at(as<RangeStmt>(n)->For);
    default:
      return at(token::NoPos);
  }
}

step emptyStmtEnd(const EmptyStmt* s) {
  // An implicit semicolon, inserted at a newline, has no width, so it ends where it starts; an
  // explicit one is one byte long.
  return at(s->Implicit ? s->Semicolon : plus(s->Semicolon, 1));
}

step returnStmtEnd(const ReturnStmt* s) {
  // A bare return is the six-byte keyword: Return 200 gives End 206.
  return s->Results.empty() ? at(plus(s->Return, 6)) : via(s->Results.back());
}

step branchStmtEnd(const BranchStmt* s) {
  if (s->Label != nullptr) return via(s->Label);
  // Without a label the statement ends after its keyword: "break" at 30 ends at 35, "fallthrough"
  // at 30 at 41.
  return at(s->TokPos + static_cast<int>(token::String(s->Tok).size()));
}

step blockStmtEnd(const BlockStmt* s) {
  // If there is no closing brace, End falls back to the last statement, then to just past Lbrace.
  if (token::IsValid(s->Rbrace)) return at(s->Rbrace + 1);
  if (!s->List.empty()) return via(s->List.back());
  return at(plus(s->Lbrace, 1));
}

step clauseEnd(const List<Stmt>& body, token::Pos colon) {
  // A clause with no statements ends just past its colon.
  return body.empty() ? at(plus(colon, 1)) : via(body.back());
}

step stmtEnd(const Node* n) {
  switch (n->kind()) {
    case NodeKind::BadStmt:
      return at(as<BadStmt>(n)->To);
    case NodeKind::DeclStmt:
      return via(as<DeclStmt>(n)->Decl);
    case NodeKind::EmptyStmt:
      return emptyStmtEnd(as<EmptyStmt>(n));
    case NodeKind::LabeledStmt:
      return via(as<LabeledStmt>(n)->Stmt);
    case NodeKind::ExprStmt:
      return via(as<ExprStmt>(n)->X);
    case NodeKind::SendStmt:
      return via(as<SendStmt>(n)->Value);
    case NodeKind::IncDecStmt:
      // Both ++ and -- are two bytes long.
      return at(plus(as<IncDecStmt>(n)->TokPos, 2));
    case NodeKind::AssignStmt: {
      auto* s = as<AssignStmt>(n);
      return s->Rhs.empty() ? at(token::NoPos) : via(s->Rhs.back());
    }
    case NodeKind::GoStmt:
      return via(as<GoStmt>(n)->Call);
    case NodeKind::DeferStmt:
      return via(as<DeferStmt>(n)->Call);
    case NodeKind::ReturnStmt:
      return returnStmtEnd(as<ReturnStmt>(n));
    case NodeKind::BranchStmt:
      return branchStmtEnd(as<BranchStmt>(n));
    case NodeKind::BlockStmt:
      return blockStmtEnd(as<BlockStmt>(n));
    case NodeKind::IfStmt: {
      auto* s = as<IfStmt>(n);
      // The else branch, if any, is the last part of an if statement.
      return s->Else != nullptr ? via(s->Else) : via(s->Body);
    }
    case NodeKind::CaseClause:
      return clauseEnd(as<CaseClause>(n)->Body, as<CaseClause>(n)->Colon);
    case NodeKind::SwitchStmt:
      return via(as<SwitchStmt>(n)->Body);
    case NodeKind::TypeSwitchStmt:
      return via(as<TypeSwitchStmt>(n)->Body);
    case NodeKind::CommClause:
      return clauseEnd(as<CommClause>(n)->Body, as<CommClause>(n)->Colon);
    case NodeKind::SelectStmt:
      return via(as<SelectStmt>(n)->Body);
    case NodeKind::ForStmt:
      return via(as<ForStmt>(n)->Body);
    case NodeKind::RangeStmt:
      return via(as<RangeStmt>(n)->Body);
    default:
      return at(token::NoPos);
  }
}

// A renamed import starts at its name; otherwise it starts at its path.
step importSpecPos(const ImportSpec* s) { return s->Name != nullptr ? via(s->Name) : via(s->Path); }

step valueSpecEnd(const ValueSpec* s) {
  // var a, b int = 1, 2 ends at 2; var a int ends at int; otherwise the last name ends the spec.
  if (!s->Values.empty()) return via(s->Values.back());
  if (s->Type != nullptr) return via(s->Type);
  return s->Names.empty() ? at(token::NoPos) : via(s->Names.back());
}

step genDeclEnd(const GenDecl* d) {
  // A parenthesized group ends past its ')'; an unparenthesized declaration has a single spec, so
  // the first spec is also the last one.
  if (token::IsValid(d->Rparen)) return at(d->Rparen + 1);
  return d->Specs.empty() ? at(token::NoPos) : via(d->Specs.front());
}

// A function declared without a body ends at its signature.
step funcDeclEnd(const FuncDecl* d) { return d->Body != nullptr ? via(d->Body) : via(d->Type); }

// A file with no declarations ends at its package name.
step fileEnd(const File* f) { return f->Decls.empty() ? via(f->Name) : via(f->Decls.back()); }

step commentEnd(const Comment* c) { return at(c->Slash + static_cast<int>(c->Text.size())); }

// Handles the node kinds that are neither expressions nor statements, including declarations,
// specs, fields and comments.
step otherPos(const Node* n) {
  switch (n->kind()) {
    case NodeKind::Comment:
      return at(as<Comment>(n)->Slash);
    case NodeKind::CommentGroup: {
      auto* g = as<CommentGroup>(n);
      return g->List.empty() ? at(token::NoPos) : via(g->List.front());
    }
    case NodeKind::Field:
      return fieldPos(as<Field>(n));
    case NodeKind::FieldList:
      return fieldListPos(as<FieldList>(n));
    case NodeKind::ImportSpec:
      return importSpecPos(as<ImportSpec>(n));
    case NodeKind::ValueSpec: {
      auto* s = as<ValueSpec>(n);
      return s->Names.empty() ? at(token::NoPos) : via(s->Names.front());
    }
    case NodeKind::TypeSpec:
      return via(as<TypeSpec>(n)->Name);
    case NodeKind::BadDecl:
      return at(as<BadDecl>(n)->From);
    case NodeKind::GenDecl:
      return at(as<GenDecl>(n)->TokPos);
    case NodeKind::FuncDecl:
      return via(as<FuncDecl>(n)->Type);
    case NodeKind::File:
      return at(as<File>(n)->Package);
    default:
      return at(token::NoPos);
  }
}

step otherEnd(const Node* n) {
  switch (n->kind()) {
    case NodeKind::Comment:
      return commentEnd(as<Comment>(n));
    case NodeKind::CommentGroup: {
      auto* g = as<CommentGroup>(n);
      return g->List.empty() ? at(token::NoPos) : via(g->List.back());
    }
    case NodeKind::Field:
      return fieldEnd(as<Field>(n));
    case NodeKind::FieldList:
      return fieldListEnd(as<FieldList>(n));
    case NodeKind::ImportSpec: {
      auto* s = as<ImportSpec>(n);
      // A recorded EndPos takes precedence over the end of the path.
      return s->EndPos != token::NoPos ? at(s->EndPos) : via(s->Path);
    }
    case NodeKind::ValueSpec:
      return valueSpecEnd(as<ValueSpec>(n));
    case NodeKind::TypeSpec:
      return via(as<TypeSpec>(n)->Type);
    case NodeKind::BadDecl:
      return at(as<BadDecl>(n)->To);
    case NodeKind::GenDecl:
      return genDeclEnd(as<GenDecl>(n));
    case NodeKind::FuncDecl:
      return funcDeclEnd(as<FuncDecl>(n));
    case NodeKind::File:
      return fileEnd(as<File>(n));
    default:
      return at(token::NoPos);
  }
}

}  // namespace

// Follows child links until one step yields a position. For a+b+c the chain is the outer
// BinaryExpr, its X (a+b), then the Ident a, whose NamePos is the result. The loop uses a fixed
// amount of stack however deep the chain.
token::Pos Node::Pos() const {
  for (const Node* n = this;;) {
    // The category is tested again at each node, because a child can belong to a different table
    // than its parent; a DeclStmt, for example, continues at a GenDecl.
    step s = IsExprKind(n->kind_) ? exprPos(n) : IsStmtKind(n->kind_) ? stmtPos(n) : otherPos(n);
    if (s.next == nullptr) return s.pos;
    n = s.next;
  }
}

// This mirrors Pos from the right edge: a+b+c goes to its Y, the Ident c, and ends at c's NamePos
// plus 1.
token::Pos Node::End() const {
  for (const Node* n = this;;) {
    step s = IsExprKind(n->kind_) ? exprEnd(n) : IsStmtKind(n->kind_) ? stmtEnd(n) : otherEnd(n);
    if (s.next == nullptr) return s.pos;
    n = s.next;
  }
}

}  // namespace quarlo::gomodel::ast
