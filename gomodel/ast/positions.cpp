// Pos and End of every node kind, computed exactly as go/ast computes them.
// go/ast would panic on a nil child that the parser never leaves nil; here a
// nil child yields NoPos instead.
#include <string_view>

#include "gomodel/ast/ast.h"

namespace quarlo::gomodel::ast {
namespace {

token::Pos posOf(const Node* n) { return n != nullptr ? n->Pos() : token::NoPos; }
token::Pos endOf(const Node* n) { return n != nullptr ? n->End() : token::NoPos; }

// plus offsets a position, keeping NoPos + k as go/ast does (it does no check).
token::Pos plus(token::Pos p, int k) { return p + k; }

template <typename T>
const T* as(const Node* n) {
  return static_cast<const T*>(n);
}

token::Pos fieldPos(const Field* f) {
  if (!f->Names.empty()) return posOf(f->Names.front());
  if (f->Type != nullptr) return f->Type->Pos();
  return token::NoPos;
}

token::Pos fieldEnd(const Field* f) {
  if (f->Tag != nullptr) return f->Tag->End();
  if (f->Type != nullptr) return f->Type->End();
  if (!f->Names.empty()) return endOf(f->Names.back());
  return token::NoPos;
}

token::Pos fieldListPos(const FieldList* f) {
  if (token::IsValid(f->Opening)) return f->Opening;
  if (!f->List.empty()) return posOf(f->List.front());
  return token::NoPos;
}

token::Pos fieldListEnd(const FieldList* f) {
  if (token::IsValid(f->Closing)) return f->Closing + 1;
  if (!f->List.empty()) return endOf(f->List.back());
  return token::NoPos;
}

token::Pos funcTypePos(const FuncType* t) {
  if (token::IsValid(t->Func) || t->Params == nullptr) return t->Func;
  return t->Params->Pos();
}

token::Pos funcTypeEnd(const FuncType* t) {
  return t->Results != nullptr ? t->Results->End() : endOf(t->Params);
}

token::Pos exprPos(const Node* n) {
  switch (n->kind()) {
    case NodeKind::BadExpr:
      return as<BadExpr>(n)->From;
    case NodeKind::Ident:
      return as<Ident>(n)->NamePos;
    case NodeKind::Ellipsis:
      return as<Ellipsis>(n)->Ellipsis;
    case NodeKind::BasicLit:
      return as<BasicLit>(n)->ValuePos;
    case NodeKind::FuncLit:
      return posOf(as<FuncLit>(n)->Type);
    case NodeKind::CompositeLit: {
      auto* x = as<CompositeLit>(n);
      return x->Type != nullptr ? x->Type->Pos() : x->Lbrace;
    }
    case NodeKind::ParenExpr:
      return as<ParenExpr>(n)->Lparen;
    case NodeKind::SelectorExpr:
      return posOf(as<SelectorExpr>(n)->X);
    case NodeKind::IndexExpr:
      return posOf(as<IndexExpr>(n)->X);
    case NodeKind::IndexListExpr:
      return posOf(as<IndexListExpr>(n)->X);
    case NodeKind::SliceExpr:
      return posOf(as<SliceExpr>(n)->X);
    case NodeKind::TypeAssertExpr:
      return posOf(as<TypeAssertExpr>(n)->X);
    case NodeKind::CallExpr:
      return posOf(as<CallExpr>(n)->Fun);
    case NodeKind::StarExpr:
      return as<StarExpr>(n)->Star;
    case NodeKind::UnaryExpr:
      return as<UnaryExpr>(n)->OpPos;
    case NodeKind::BinaryExpr:
      return posOf(as<BinaryExpr>(n)->X);
    case NodeKind::KeyValueExpr:
      return posOf(as<KeyValueExpr>(n)->Key);
    case NodeKind::ArrayType:
      return as<ArrayType>(n)->Lbrack;
    case NodeKind::StructType:
      return as<StructType>(n)->Struct;
    case NodeKind::FuncType:
      return funcTypePos(as<FuncType>(n));
    case NodeKind::InterfaceType:
      return as<InterfaceType>(n)->Interface;
    case NodeKind::MapType:
      return as<MapType>(n)->Map;
    case NodeKind::ChanType:
      return as<ChanType>(n)->Begin;
    default:
      return token::NoPos;
  }
}

token::Pos basicLitEnd(const BasicLit* x) {
  if (!token::IsValid(x->ValueEnd)) {
    return x->ValuePos + static_cast<int>(x->Value.size());
  }
  return x->ValueEnd;
}

token::Pos ellipsisEnd(const Ellipsis* x) {
  return x->Elt != nullptr ? x->Elt->End() : plus(x->Ellipsis, 3);
}

token::Pos exprEnd(const Node* n) {
  switch (n->kind()) {
    case NodeKind::BadExpr:
      return as<BadExpr>(n)->To;
    case NodeKind::Ident:
      return as<Ident>(n)->NamePos + static_cast<int>(as<Ident>(n)->Name.size());
    case NodeKind::Ellipsis:
      return ellipsisEnd(as<Ellipsis>(n));
    case NodeKind::BasicLit:
      return basicLitEnd(as<BasicLit>(n));
    case NodeKind::FuncLit:
      return endOf(as<FuncLit>(n)->Body);
    case NodeKind::CompositeLit:
      return plus(as<CompositeLit>(n)->Rbrace, 1);
    case NodeKind::ParenExpr:
      return plus(as<ParenExpr>(n)->Rparen, 1);
    case NodeKind::SelectorExpr:
      return endOf(as<SelectorExpr>(n)->Sel);
    case NodeKind::IndexExpr:
      return plus(as<IndexExpr>(n)->Rbrack, 1);
    case NodeKind::IndexListExpr:
      return plus(as<IndexListExpr>(n)->Rbrack, 1);
    case NodeKind::SliceExpr:
      return plus(as<SliceExpr>(n)->Rbrack, 1);
    case NodeKind::TypeAssertExpr:
      return plus(as<TypeAssertExpr>(n)->Rparen, 1);
    case NodeKind::CallExpr:
      return plus(as<CallExpr>(n)->Rparen, 1);
    case NodeKind::StarExpr:
      return endOf(as<StarExpr>(n)->X);
    case NodeKind::UnaryExpr:
      return endOf(as<UnaryExpr>(n)->X);
    case NodeKind::BinaryExpr:
      return endOf(as<BinaryExpr>(n)->Y);
    case NodeKind::KeyValueExpr:
      return endOf(as<KeyValueExpr>(n)->Value);
    case NodeKind::ArrayType:
      return endOf(as<ArrayType>(n)->Elt);
    case NodeKind::StructType:
      return endOf(as<StructType>(n)->Fields);
    case NodeKind::FuncType:
      return funcTypeEnd(as<FuncType>(n));
    case NodeKind::InterfaceType:
      return endOf(as<InterfaceType>(n)->Methods);
    case NodeKind::MapType:
      return endOf(as<MapType>(n)->Value);
    case NodeKind::ChanType:
      return endOf(as<ChanType>(n)->Value);
    default:
      return token::NoPos;
  }
}

token::Pos stmtPos(const Node* n) {
  switch (n->kind()) {
    case NodeKind::BadStmt:
      return as<BadStmt>(n)->From;
    case NodeKind::DeclStmt:
      return posOf(as<DeclStmt>(n)->Decl);
    case NodeKind::EmptyStmt:
      return as<EmptyStmt>(n)->Semicolon;
    case NodeKind::LabeledStmt:
      return posOf(as<LabeledStmt>(n)->Label);
    case NodeKind::ExprStmt:
      return posOf(as<ExprStmt>(n)->X);
    case NodeKind::SendStmt:
      return posOf(as<SendStmt>(n)->Chan);
    case NodeKind::IncDecStmt:
      return posOf(as<IncDecStmt>(n)->X);
    case NodeKind::AssignStmt: {
      auto* s = as<AssignStmt>(n);
      return s->Lhs.empty() ? token::NoPos : posOf(s->Lhs.front());
    }
    case NodeKind::GoStmt:
      return as<GoStmt>(n)->Go;
    case NodeKind::DeferStmt:
      return as<DeferStmt>(n)->Defer;
    case NodeKind::ReturnStmt:
      return as<ReturnStmt>(n)->Return;
    case NodeKind::BranchStmt:
      return as<BranchStmt>(n)->TokPos;
    case NodeKind::BlockStmt:
      return as<BlockStmt>(n)->Lbrace;
    case NodeKind::IfStmt:
      return as<IfStmt>(n)->If;
    case NodeKind::CaseClause:
      return as<CaseClause>(n)->Case;
    case NodeKind::SwitchStmt:
      return as<SwitchStmt>(n)->Switch;
    case NodeKind::TypeSwitchStmt:
      return as<TypeSwitchStmt>(n)->Switch;
    case NodeKind::CommClause:
      return as<CommClause>(n)->Case;
    case NodeKind::SelectStmt:
      return as<SelectStmt>(n)->Select;
    case NodeKind::ForStmt:
      return as<ForStmt>(n)->For;
    case NodeKind::RangeStmt:
      return as<RangeStmt>(n)->For;
    default:
      return token::NoPos;
  }
}

token::Pos emptyStmtEnd(const EmptyStmt* s) {
  return s->Implicit ? s->Semicolon : plus(s->Semicolon, 1);
}

token::Pos returnStmtEnd(const ReturnStmt* s) {
  return s->Results.empty() ? plus(s->Return, 6) : endOf(s->Results.back());
}

token::Pos branchStmtEnd(const BranchStmt* s) {
  if (s->Label != nullptr) return s->Label->End();
  return s->TokPos + static_cast<int>(token::String(s->Tok).size());
}

token::Pos blockStmtEnd(const BlockStmt* s) {
  if (token::IsValid(s->Rbrace)) return s->Rbrace + 1;
  if (!s->List.empty()) return endOf(s->List.back());
  return plus(s->Lbrace, 1);
}

token::Pos clauseEnd(const List<Stmt>& body, token::Pos colon) {
  return body.empty() ? plus(colon, 1) : endOf(body.back());
}

token::Pos stmtEnd(const Node* n) {
  switch (n->kind()) {
    case NodeKind::BadStmt:
      return as<BadStmt>(n)->To;
    case NodeKind::DeclStmt:
      return endOf(as<DeclStmt>(n)->Decl);
    case NodeKind::EmptyStmt:
      return emptyStmtEnd(as<EmptyStmt>(n));
    case NodeKind::LabeledStmt:
      return endOf(as<LabeledStmt>(n)->Stmt);
    case NodeKind::ExprStmt:
      return endOf(as<ExprStmt>(n)->X);
    case NodeKind::SendStmt:
      return endOf(as<SendStmt>(n)->Value);
    case NodeKind::IncDecStmt:
      return plus(as<IncDecStmt>(n)->TokPos, 2);
    case NodeKind::AssignStmt: {
      auto* s = as<AssignStmt>(n);
      return s->Rhs.empty() ? token::NoPos : endOf(s->Rhs.back());
    }
    case NodeKind::GoStmt:
      return endOf(as<GoStmt>(n)->Call);
    case NodeKind::DeferStmt:
      return endOf(as<DeferStmt>(n)->Call);
    case NodeKind::ReturnStmt:
      return returnStmtEnd(as<ReturnStmt>(n));
    case NodeKind::BranchStmt:
      return branchStmtEnd(as<BranchStmt>(n));
    case NodeKind::BlockStmt:
      return blockStmtEnd(as<BlockStmt>(n));
    case NodeKind::IfStmt: {
      auto* s = as<IfStmt>(n);
      return s->Else != nullptr ? s->Else->End() : endOf(s->Body);
    }
    case NodeKind::CaseClause:
      return clauseEnd(as<CaseClause>(n)->Body, as<CaseClause>(n)->Colon);
    case NodeKind::SwitchStmt:
      return endOf(as<SwitchStmt>(n)->Body);
    case NodeKind::TypeSwitchStmt:
      return endOf(as<TypeSwitchStmt>(n)->Body);
    case NodeKind::CommClause:
      return clauseEnd(as<CommClause>(n)->Body, as<CommClause>(n)->Colon);
    case NodeKind::SelectStmt:
      return endOf(as<SelectStmt>(n)->Body);
    case NodeKind::ForStmt:
      return endOf(as<ForStmt>(n)->Body);
    case NodeKind::RangeStmt:
      return endOf(as<RangeStmt>(n)->Body);
    default:
      return token::NoPos;
  }
}

token::Pos importSpecPos(const ImportSpec* s) {
  return s->Name != nullptr ? s->Name->Pos() : posOf(s->Path);
}

token::Pos valueSpecEnd(const ValueSpec* s) {
  if (!s->Values.empty()) return endOf(s->Values.back());
  if (s->Type != nullptr) return s->Type->End();
  return s->Names.empty() ? token::NoPos : endOf(s->Names.back());
}

token::Pos genDeclEnd(const GenDecl* d) {
  if (token::IsValid(d->Rparen)) return d->Rparen + 1;
  return d->Specs.empty() ? token::NoPos : endOf(d->Specs.front());
}

token::Pos funcDeclEnd(const FuncDecl* d) {
  return d->Body != nullptr ? d->Body->End() : endOf(d->Type);
}

token::Pos fileEnd(const File* f) {
  return f->Decls.empty() ? endOf(f->Name) : endOf(f->Decls.back());
}

token::Pos commentEnd(const Comment* c) { return c->Slash + static_cast<int>(c->Text.size()); }

token::Pos otherPos(const Node* n) {
  switch (n->kind()) {
    case NodeKind::Comment:
      return as<Comment>(n)->Slash;
    case NodeKind::CommentGroup: {
      auto* g = as<CommentGroup>(n);
      return g->List.empty() ? token::NoPos : posOf(g->List.front());
    }
    case NodeKind::Field:
      return fieldPos(as<Field>(n));
    case NodeKind::FieldList:
      return fieldListPos(as<FieldList>(n));
    case NodeKind::ImportSpec:
      return importSpecPos(as<ImportSpec>(n));
    case NodeKind::ValueSpec: {
      auto* s = as<ValueSpec>(n);
      return s->Names.empty() ? token::NoPos : posOf(s->Names.front());
    }
    case NodeKind::TypeSpec:
      return posOf(as<TypeSpec>(n)->Name);
    case NodeKind::BadDecl:
      return as<BadDecl>(n)->From;
    case NodeKind::GenDecl:
      return as<GenDecl>(n)->TokPos;
    case NodeKind::FuncDecl:
      return posOf(as<FuncDecl>(n)->Type);
    case NodeKind::File:
      return as<File>(n)->Package;
    default:
      return token::NoPos;
  }
}

token::Pos otherEnd(const Node* n) {
  switch (n->kind()) {
    case NodeKind::Comment:
      return commentEnd(as<Comment>(n));
    case NodeKind::CommentGroup: {
      auto* g = as<CommentGroup>(n);
      return g->List.empty() ? token::NoPos : endOf(g->List.back());
    }
    case NodeKind::Field:
      return fieldEnd(as<Field>(n));
    case NodeKind::FieldList:
      return fieldListEnd(as<FieldList>(n));
    case NodeKind::ImportSpec: {
      auto* s = as<ImportSpec>(n);
      return s->EndPos != token::NoPos ? s->EndPos : endOf(s->Path);
    }
    case NodeKind::ValueSpec:
      return valueSpecEnd(as<ValueSpec>(n));
    case NodeKind::TypeSpec:
      return endOf(as<TypeSpec>(n)->Type);
    case NodeKind::BadDecl:
      return as<BadDecl>(n)->To;
    case NodeKind::GenDecl:
      return genDeclEnd(as<GenDecl>(n));
    case NodeKind::FuncDecl:
      return funcDeclEnd(as<FuncDecl>(n));
    case NodeKind::File:
      return fileEnd(as<File>(n));
    default:
      return token::NoPos;
  }
}

}  // namespace

token::Pos Node::Pos() const {
  if (IsExprKind(kind_)) return exprPos(this);
  if (IsStmtKind(kind_)) return stmtPos(this);
  return otherPos(this);
}

token::Pos Node::End() const {
  if (IsExprKind(kind_)) return exprEnd(this);
  if (IsStmtKind(kind_)) return stmtEnd(this);
  return otherEnd(this);
}

}  // namespace quarlo::gomodel::ast
