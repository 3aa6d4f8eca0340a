// Statements.
#include "gomodel/printer/ast_util.h"
#include "gomodel/printer/node_printer.h"

namespace quarlo::gomodel::printer {

namespace {

constexpr int kMaxNesting = 5000;

bool IsTypeName(const ast::Expr* x) {
  switch (KindOf(x)) {
    case ast::NodeKind::Ident:
      return true;
    case ast::NodeKind::SelectorExpr:
      return IsTypeName(As<ast::SelectorExpr>(x)->X);
    default:
      return false;
  }
}

// HasBareTypedLiteral reports whether x holds, outside any parentheses, a
// composite literal whose type is a name: "if (T{}) == x {" needs its
// parentheses, because "if T{} == x {" would parse the brace as the body.
bool HasBareTypedLiteral(const ast::Node* x) {
  bool found = false;
  Inspect(x, [&found](const ast::Node* n) {
    if (found) return false;
    switch (KindOf(n)) {
      case ast::NodeKind::ParenExpr:
        return false;
      case ast::NodeKind::CompositeLit:
        if (IsTypeName(As<ast::CompositeLit>(n)->Type)) found = true;
        return false;
      default:
        return true;
    }
  });
  return found;
}

// StripParens removes the parentheses around a condition or range operand
// where that cannot change how the statement parses.
const ast::Expr* StripParens(const ast::Expr* x) {
  while (KindOf(x) == ast::NodeKind::ParenExpr) {
    const ast::Expr* inner = As<ast::ParenExpr>(x)->X;
    if (inner == nullptr || HasBareTypedLiteral(inner)) break;
    x = inner;
  }
  return x;
}

}  // namespace

// StmtList prints statements one per line, keeping at most one empty line
// between them; the line break before the first is left to the caller's
// block, so that a list can also be printed on its own.
void NodePrinter::StmtList(const ast::List<ast::Stmt>& list, int nindent, bool nextIsRBrace) {
  if (nindent > 0) Space(Whitespace::kIndent);
  int line = 0;
  size_t i = 0;
  for (size_t k = 0; k < list.size(); ++k) {
    const ast::Stmt* s = list[k];
    if (s == nullptr) {
      Missing();
      continue;
    }
    if (KindOf(s) == ast::NodeKind::EmptyStmt) continue;
    // Every case clause starts a new aligned section (nindent is 0 only for
    // the clause lists of switch and select statements).
    if (!out_.Empty()) {
      Linebreak(LineFor(PosOf(s)), 1, Whitespace::kIgnore,
                i == 0 || nindent == 0 || out_.LinesFrom(line) > 0);
    }
    out_.RecordLine(&line);
    Stmt(s, nextIsRBrace && i == list.size() - 1);
    // A label takes a line of its own; count from the labelled statement.
    for (const ast::Stmt* t = s; KindOf(t) == ast::NodeKind::LabeledStmt;
         t = As<ast::LabeledStmt>(t)->Stmt) {
      ++line;
    }
    ++i;
  }
  if (nindent > 0) Space(Whitespace::kUnindent);
}

void NodePrinter::Block(const ast::BlockStmt* b, int nindent) {
  if (b == nullptr) {
    Missing();
    return;
  }
  SetPos(b->Lbrace);
  Tok("{");
  StmtList(b->List, nindent, true);
  Linebreak(LineFor(b->Rbrace), 1, Whitespace::kIgnore, true);
  SetPos(b->Rbrace);
  Tok("}");
}

void NodePrinter::ControlClause(bool isForStmt, const ast::Stmt* init, const ast::Expr* expr,
                                const ast::Stmt* post) {
  Space(Whitespace::kBlank);
  bool needsBlank = false;
  if (init == nullptr && post == nullptr) {
    if (expr != nullptr) {
      Expr(StripParens(expr));
      needsBlank = true;
    }
  } else {
    if (init != nullptr) Stmt(init, false);
    Tok(";");
    Space(Whitespace::kBlank);
    if (expr != nullptr) {
      Expr(StripParens(expr));
      needsBlank = true;
    }
    if (isForStmt) {
      Tok(";");
      Space(Whitespace::kBlank);
      needsBlank = false;
      if (post != nullptr) {
        Stmt(post, false);
        needsBlank = true;
      }
    }
  }
  if (needsBlank) Space(Whitespace::kBlank);
}

// IndentList reports whether a result list reads better indented as a whole:
// when it has several multi-line elements, or an element that starts on a
// later line than the previous one ends.
bool NodePrinter::IndentList(const ast::List<ast::Expr>& list) {
  if (list.size() < 2) return false;
  const int b = LineFor(PosOf(list.front()));
  const int e = LineFor(EndOf(list.back()));
  if (!(0 < b && b < e)) return false;
  int multiLine = 0;
  int line = b;
  for (const ast::Expr* x : list) {
    const int xb = LineFor(PosOf(x));
    const int xe = LineFor(EndOf(x));
    if (line < xb) return true;
    if (xb < xe) ++multiLine;
    line = xe;
  }
  return multiLine > 1;
}

void NodePrinter::Stmt(const ast::Stmt* stmt, bool nextIsRBrace) {
  if (stmt == nullptr || nesting_ >= kMaxNesting) {
    Missing();
    return;
  }
  ++nesting_;
  SetPos(PosOf(stmt));
  switch (KindOf(stmt)) {
    case ast::NodeKind::BadStmt:
      out_.Text("BadStmt");
      break;
    case ast::NodeKind::DeclStmt:
      Decl(As<ast::DeclStmt>(stmt)->Decl);
      break;
    case ast::NodeKind::EmptyStmt:
      break;
    case ast::NodeKind::LabeledStmt:
      LabeledStmt(As<ast::LabeledStmt>(stmt), nextIsRBrace);
      break;
    case ast::NodeKind::ExprStmt:
      Expr0(As<ast::ExprStmt>(stmt)->X, 1);
      break;
    case ast::NodeKind::SendStmt: {
      const auto* s = As<ast::SendStmt>(stmt);
      Expr0(s->Chan, 1);
      Space(Whitespace::kBlank);
      SetPos(s->Arrow);
      Tok("<-");
      Space(Whitespace::kBlank);
      Expr0(s->Value, 1);
      break;
    }
    case ast::NodeKind::IncDecStmt: {
      const auto* s = As<ast::IncDecStmt>(stmt);
      Expr0(s->X, 2);
      SetPos(s->TokPos);
      Tok(OpSpelling(s->Tok));
      break;
    }
    case ast::NodeKind::AssignStmt:
      AssignStmt(As<ast::AssignStmt>(stmt));
      break;
    case ast::NodeKind::GoStmt:
      Tok("go");
      Space(Whitespace::kBlank);
      Expr(As<ast::GoStmt>(stmt)->Call);
      break;
    case ast::NodeKind::DeferStmt:
      Tok("defer");
      Space(Whitespace::kBlank);
      Expr(As<ast::DeferStmt>(stmt)->Call);
      break;
    case ast::NodeKind::ReturnStmt:
      ReturnStmt(As<ast::ReturnStmt>(stmt));
      break;
    case ast::NodeKind::BranchStmt: {
      const auto* s = As<ast::BranchStmt>(stmt);
      Tok(OpSpelling(s->Tok));
      if (s->Label != nullptr) {
        Space(Whitespace::kBlank);
        Expr(s->Label);
      }
      break;
    }
    case ast::NodeKind::BlockStmt:
      Block(As<ast::BlockStmt>(stmt), 1);
      break;
    case ast::NodeKind::IfStmt:
      IfStmt(As<ast::IfStmt>(stmt), nextIsRBrace);
      break;
    case ast::NodeKind::CaseClause: {
      const auto* s = As<ast::CaseClause>(stmt);
      if (!s->List.IsNil()) {
        Tok("case");
        Space(Whitespace::kBlank);
        ExprList(PosOf(s), s->List, 1, 0, s->Colon, false);
      } else {
        Tok("default");
      }
      ClauseBody(s->Colon, s->Body, nextIsRBrace);
      break;
    }
    case ast::NodeKind::SwitchStmt: {
      const auto* s = As<ast::SwitchStmt>(stmt);
      Tok("switch");
      ControlClause(false, s->Init, s->Tag, nullptr);
      Block(s->Body, 0);
      break;
    }
    case ast::NodeKind::TypeSwitchStmt: {
      const auto* s = As<ast::TypeSwitchStmt>(stmt);
      Tok("switch");
      if (s->Init != nullptr) {
        Space(Whitespace::kBlank);
        Stmt(s->Init, false);
        Tok(";");
      }
      Space(Whitespace::kBlank);
      Stmt(s->Assign, false);
      Space(Whitespace::kBlank);
      Block(s->Body, 0);
      break;
    }
    case ast::NodeKind::CommClause: {
      const auto* s = As<ast::CommClause>(stmt);
      if (s->Comm != nullptr) {
        Tok("case");
        Space(Whitespace::kBlank);
        Stmt(s->Comm, false);
      } else {
        Tok("default");
      }
      ClauseBody(s->Colon, s->Body, nextIsRBrace);
      break;
    }
    case ast::NodeKind::SelectStmt:
      SelectStmt(As<ast::SelectStmt>(stmt));
      break;
    case ast::NodeKind::ForStmt: {
      const auto* s = As<ast::ForStmt>(stmt);
      Tok("for");
      ControlClause(true, s->Init, s->Cond, s->Post);
      Block(s->Body, 1);
      break;
    }
    case ast::NodeKind::RangeStmt:
      RangeStmt(As<ast::RangeStmt>(stmt));
      break;
    default:
      Missing();
      break;
  }
  --nesting_;
}

void NodePrinter::ClauseBody(token::Pos colon, const ast::List<ast::Stmt>& body,
                             bool nextIsRBrace) {
  SetPos(colon);
  Tok(":");
  StmtList(body, 1, nextIsRBrace);
}

void NodePrinter::LabeledStmt(const ast::LabeledStmt* s, bool nextIsRBrace) {
  // The label is outdented; the unindent written before the line break takes
  // effect on the label's own line.
  Space(Whitespace::kUnindent);
  Expr(s->Label);
  SetPos(s->Colon);
  Tok(":");
  Space(Whitespace::kIndent);
  if (s->Stmt != nullptr && KindOf(s->Stmt) == ast::NodeKind::EmptyStmt) {
    if (!nextIsRBrace) {
      Space(Whitespace::kNewline);
      SetPos(PosOf(s->Stmt));
      Tok(";");
      return;
    }
  } else if (s->Stmt != nullptr) {
    Linebreak(LineFor(PosOf(s->Stmt)), 1, Whitespace::kIgnore, true);
  }
  Stmt(s->Stmt, nextIsRBrace);
}

void NodePrinter::AssignStmt(const ast::AssignStmt* s) {
  const int depth = s->Lhs.size() > 1 && s->Rhs.size() > 1 ? 2 : 1;
  ExprList(PosOf(s), s->Lhs, depth, 0, s->TokPos, false);
  Space(Whitespace::kBlank);
  SetPos(s->TokPos);
  Tok(OpSpelling(s->Tok));
  Space(Whitespace::kBlank);
  ExprList(s->TokPos, s->Rhs, depth, 0, token::NoPos, false);
}

void NodePrinter::ReturnStmt(const ast::ReturnStmt* s) {
  Tok("return");
  if (s->Results.IsNil()) return;
  Space(Whitespace::kBlank);
  if (IndentList(s->Results)) {
    Space(Whitespace::kIndent);
    // No previous position: a line break must never come before the results.
    ExprList(token::NoPos, s->Results, 1, kNoIndent, token::NoPos, false);
    Space(Whitespace::kUnindent);
  } else {
    ExprList(token::NoPos, s->Results, 1, 0, token::NoPos, false);
  }
}

void NodePrinter::IfStmt(const ast::IfStmt* s, bool nextIsRBrace) {
  Tok("if");
  ControlClause(false, s->Init, s->Cond, nullptr);
  Block(s->Body, 1);
  if (s->Else == nullptr) return;
  Space(Whitespace::kBlank);
  Tok("else");
  Space(Whitespace::kBlank);
  const ast::NodeKind kind = KindOf(s->Else);
  if (kind == ast::NodeKind::BlockStmt || kind == ast::NodeKind::IfStmt) {
    Stmt(s->Else, nextIsRBrace);
    return;
  }
  // Only a tree built by hand has another statement here; print it so
  // that it still parses.
  Tok("{");
  Space(Whitespace::kIndent);
  Space(Whitespace::kFormfeed);
  Stmt(s->Else, true);
  Space(Whitespace::kUnindent);
  Space(Whitespace::kFormfeed);
  Tok("}");
}

void NodePrinter::RangeStmt(const ast::RangeStmt* s) {
  Tok("for");
  Space(Whitespace::kBlank);
  if (s->Key != nullptr) {
    Expr(s->Key);
    if (s->Value != nullptr) {
      SetPos(PosOf(s->Value));
      Tok(",");
      Space(Whitespace::kBlank);
      Expr(s->Value);
    }
    Space(Whitespace::kBlank);
    SetPos(s->TokPos);
    Tok(OpSpelling(s->Tok));
    Space(Whitespace::kBlank);
  }
  Tok("range");
  Space(Whitespace::kBlank);
  Expr(StripParens(s->X));
  Space(Whitespace::kBlank);
  Block(s->Body, 1);
}

void NodePrinter::SelectStmt(const ast::SelectStmt* s) {
  Tok("select");
  Space(Whitespace::kBlank);
  const ast::BlockStmt* body = s->Body;
  if (body != nullptr && body->List.empty()) {
    SetPos(body->Lbrace);
    Tok("{");
    SetPos(body->Rbrace);
    Tok("}");
    return;
  }
  Block(body, 0);
}

}  // namespace quarlo::gomodel::printer
