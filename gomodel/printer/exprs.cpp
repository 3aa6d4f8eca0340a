// Expressions and type expressions.
#include <algorithm>
#include <array>

#include "gomodel/printer/ast_util.h"
#include "gomodel/printer/node_printer.h"

namespace quarlo::gomodel::printer {

namespace {

// kMaxNesting bounds the recursion over a tree; the Go parser itself refuses
// deeper nesting long before this.
constexpr int kMaxNesting = 5000;

// Result of WalkBinary: which of the two middle precedence levels occur among the operators
// printed without parentheses, and the level forced by an operand pair that would fuse into
// another token.
struct BinaryShape {
  bool has4 = false;  // some operator of precedence 4 (+ - | ^)
  bool has5 = false;  // some operator of precedence 5 (* / % << >> & &^)
  // 0 when no operand pair fuses; otherwise the precedence up to which operators must keep blanks,
  // since Cutoff returns it plus one.
  int maxProblem = 0;
};

// WalkBinary looks at the operators of the binary expression e that print
// without parentheses, and at operand pairs that would fuse into another
// token without a blank ("x / *p", "a & ^b", "a + +b"). budget bounds the
// recursion over operand chains.
BinaryShape WalkBinary(const ast::BinaryExpr* e, int budget) {
  BinaryShape shape;
  const int prec = OpPrecedence(e->Op);
  if (prec == 4) shape.has4 = true;
  if (prec == 5) shape.has5 = true;
  // Combines a sub-result: either flag set in either shape, and the larger problem level.
  auto merge = [&shape](const BinaryShape& inner) {
    shape.has4 = shape.has4 || inner.has4;
    shape.has5 = shape.has5 || inner.has5;
    shape.maxProblem = std::max(shape.maxProblem, inner.maxProblem);
  };
  // A left operand of equal or higher precedence prints without parentheses, as in "a - b + c", so
  // its operators count too.
  if (KindOf(e->X) == ast::NodeKind::BinaryExpr) {
    const auto* l = As<ast::BinaryExpr>(e->X);
    if (OpPrecedence(l->Op) >= prec && budget > 0) merge(WalkBinary(l, budget - 1));
  }
  switch (KindOf(e->Y)) {
    case ast::NodeKind::BinaryExpr: {
      const auto* r = As<ast::BinaryExpr>(e->Y);
      // A right operand of equal precedence is printed in parentheses (BinaryExpr passes prec+1 to
      // it), so only strictly higher ones are walked.
      if (OpPrecedence(r->Op) > prec && budget > 0) merge(WalkBinary(r, budget - 1));
      break;
    }
    case ast::NodeKind::StarExpr:
      if (e->Op == token::Token::QUO) shape.maxProblem = 5;
      break;
    case ast::NodeKind::UnaryExpr: {
      const std::string pair =
          std::string(OpSpelling(e->Op)).append(OpSpelling(As<ast::UnaryExpr>(e->Y)->Op));
      if (pair == "/*" || pair == "&&" || pair == "&^") {
        shape.maxProblem = 5;
      } else if (pair == "++" || pair == "--") {
        // "a ++b" would read as an increment; level 4 keeps blanks around + and -. The max keeps a
        // 5 found in an operand.
        shape.maxProblem = std::max(shape.maxProblem, 4);
      }
      break;
    }
    default:
      break;
  }
  return shape;
}

// Cutoff is the precedence from which operators print without blanks.
// depth 1 is the normal mode; deeper (inside arguments of a call with several
// arguments, inside an index) the layout is more compact.
int Cutoff(const ast::BinaryExpr* e, int depth) {
  const BinaryShape shape = WalkBinary(e, kMaxNesting);
  // Example: "a + +b" gives maxProblem 4, so the cutoff is 5 and '+' (precedence 4) prints as "a +
  // +b".
  if (shape.maxProblem > 0) return shape.maxProblem + 1;
  // Mixed levels: at depth 1 the cutoff of 5 gives "a*b + c"; deeper, 4 gives "a*b+c".
  if (shape.has4 && shape.has5) return depth == 1 ? 5 : 4;
  // One level only: at depth 1 the cutoff of 6 gives "a * b"; deeper, 4 gives "a*b", while
  // comparisons (precedence 3) still get blanks.
  return depth == 1 ? 6 : 4;
}

// 0 for a binary operand of the same precedence, so a left chain such as "a+b+c" stays at one
// depth; any other operand adds 1.
int DiffPrec(const ast::Expr* x, int prec) {
  if (KindOf(x) != ast::NodeKind::BinaryExpr) return 1;
  return prec == OpPrecedence(As<ast::BinaryExpr>(x)->Op) ? 0 : 1;
}

// One level shallower, but never below the normal mode 1.
int ReduceDepth(int depth) { return std::max(depth - 1, 1); }

bool IsBinary(const ast::Expr* x) { return KindOf(x) == ast::NodeKind::BinaryExpr; }

}  // namespace

void NodePrinter::Ident(const ast::Ident* id) { Expr(id); }

// prec1 is the lowest precedence that may print here without parentheses; cutoff comes from Cutoff
// for the whole tree.
void NodePrinter::BinaryExpr(const ast::BinaryExpr* x, int prec1, int cutoff, int depth) {
  const int prec = OpPrecedence(x->Op);
  if (prec < prec1) {
    // Only a tree built by hand gets here: the parser keeps ParenExprs.
    Tok("(");
    Expr0(x, ReduceDepth(depth));
    Tok(")");
    return;
  }
  bool printBlank = prec < cutoff;
  // If the source breaks the line after the operator, the right operand is indented once; ws then
  // turns to kIgnore and is undone at the end.
  Whitespace ws = Whitespace::kIndent;
  Expr1(x->X, prec, depth + DiffPrec(x->X, prec));
  if (printBlank) Space(Whitespace::kBlank);
  const int xline = out_.CurrentLine();  // before the operator, which may be on the next line
  const int yline = LineFor(PosOf(x->Y));
  SetPos(x->OpPos);
  Tok(OpSpelling(x->Op));
  // Only when both lines are known and differ is the source's line break after the operator kept;
  // Linebreak returns how many breaks it wrote.
  if (xline != yline && xline > 0 && yline > 0) {
    if (Linebreak(yline, 1, ws, true) > 0) {
      ws = Whitespace::kIgnore;
      printBlank = false;
    }
  }
  if (printBlank) Space(Whitespace::kBlank);
  // prec+1 makes a right operand of equal precedence print in parentheses, matching left
  // associativity.
  Expr1(x->Y, prec + 1, depth + 1);
  if (ws == Whitespace::kIgnore) Space(Whitespace::kUnindent);
}

void NodePrinter::Expr1(const ast::Expr* expr, int prec1, int depth) {
  if (expr == nullptr) {
    Missing();
    return;
  }
  // Past kMaxNesting the expression is replaced by Missing() instead of recursing further;
  // nesting_ is restored at the end of every other path.
  if (nesting_ >= kMaxNesting) {
    Missing();
    return;
  }
  ++nesting_;
  // Set before the switch so that the first token of every expression kind takes the node's
  // position.
  SetPos(PosOf(expr));
  switch (KindOf(expr)) {
    case ast::NodeKind::BadExpr:
      out_.Text("BadExpr");
      break;
    case ast::NodeKind::Ident:
      out_.Ident(As<ast::Ident>(expr)->Name);
      break;
    case ast::NodeKind::BinaryExpr: {
      const auto* x = As<ast::BinaryExpr>(expr);
      // A depth of 0 from a caller is raised to 1 so that Cutoff uses the normal mode.
      depth = std::max(depth, 1);
      BinaryExpr(x, prec1, Cutoff(x, depth), depth);
      break;
    }
    case ast::NodeKind::KeyValueExpr: {
      const auto* x = As<ast::KeyValueExpr>(expr);
      Expr(x->Key);
      SetPos(x->Colon);
      Tok(":");
      Space(Whitespace::kBlank);
      Expr(x->Value);
      break;
    }
    case ast::NodeKind::StarExpr: {
      const auto* x = As<ast::StarExpr>(expr);
      // Parentheses when the context needs a higher precedence than a unary operator has.
      const bool parens = kUnaryPrec < prec1;
      if (parens) Tok("(");
      Tok("*");
      Expr(x->X);
      if (parens) Tok(")");
      break;
    }
    case ast::NodeKind::UnaryExpr: {
      const auto* x = As<ast::UnaryExpr>(expr);
      if (kUnaryPrec < prec1) {
        Tok("(");
        Expr(x);
        Tok(")");
      } else {
        Tok(OpSpelling(x->Op));
        // "range" is a keyword and needs a blank before its operand; other unary operators attach
        // directly.
        if (x->Op == token::Token::RANGE) Space(Whitespace::kBlank);
        Expr1(x->X, kUnaryPrec, depth);
      }
      break;
    }
    case ast::NodeKind::BasicLit: {
      const auto* x = As<ast::BasicLit>(expr);
      out_.Literal(x->Value, x->Kind == token::Token::INT);
      break;
    }
    case ast::NodeKind::FuncLit:
      FuncLit(As<ast::FuncLit>(expr));
      break;
    case ast::NodeKind::ParenExpr:
      ParenExpr(As<ast::ParenExpr>(expr), depth);
      break;
    case ast::NodeKind::SelectorExpr:
      SelectorExpr(As<ast::SelectorExpr>(expr), depth, false);
      break;
    case ast::NodeKind::TypeAssertExpr: {
      const auto* x = As<ast::TypeAssertExpr>(expr);
      // The operand is printed at the highest precedence so that a lower-precedence operand gets
      // parentheses.
      Expr1(x->X, kHighestPrec, depth);
      Tok(".");
      SetPos(x->Lparen);
      Tok("(");
      if (x->Type != nullptr) {
        Expr(x->Type);
      } else {
        // A nil Type is the type-switch form x.(type).
        Tok("type");
      }
      SetPos(x->Rparen);
      Tok(")");
      break;
    }
    case ast::NodeKind::IndexExpr: {
      const auto* x = As<ast::IndexExpr>(expr);
      // The indexed operand starts again at depth 1; the index itself goes one level deeper and so
      // prints compactly, as in a[i+1].
      Expr1(x->X, kHighestPrec, 1);
      SetPos(x->Lbrack);
      Tok("[");
      Expr0(x->Index, depth + 1);
      SetPos(x->Rbrack);
      Tok("]");
      break;
    }
    case ast::NodeKind::IndexListExpr: {
      const auto* x = As<ast::IndexListExpr>(expr);
      Expr1(x->X, kHighestPrec, 1);
      SetPos(x->Lbrack);
      Tok("[");
      // kCommaTerm lets ExprList add the trailing comma when "]" sits on a line of its own.
      ExprList(x->Lbrack, x->Indices, depth + 1, kCommaTerm, x->Rbrack, false);
      SetPos(x->Rbrack);
      Tok("]");
      break;
    }
    case ast::NodeKind::SliceExpr:
      SliceExpr(As<ast::SliceExpr>(expr), depth);
      break;
    case ast::NodeKind::CallExpr:
      CallExpr(As<ast::CallExpr>(expr), depth);
      break;
    case ast::NodeKind::CompositeLit:
      CompositeLit(As<ast::CompositeLit>(expr), depth);
      break;
    case ast::NodeKind::Ellipsis: {
      const auto* x = As<ast::Ellipsis>(expr);
      Tok("...");
      if (x->Elt != nullptr) Expr(x->Elt);
      break;
    }
    case ast::NodeKind::ArrayType: {
      const auto* x = As<ast::ArrayType>(expr);
      Tok("[");
      if (x->Len != nullptr) Expr(x->Len);
      Tok("]");
      Expr(x->Elt);
      break;
    }
    case ast::NodeKind::StructType: {
      const auto* x = As<ast::StructType>(expr);
      Tok("struct");
      if (x->Fields != nullptr) {
        FieldList(x->Fields, true, x->Incomplete);
      } else {
        Missing();
      }
      break;
    }
    case ast::NodeKind::FuncType:
      Tok("func");
      Signature(As<ast::FuncType>(expr));
      break;
    case ast::NodeKind::InterfaceType: {
      const auto* x = As<ast::InterfaceType>(expr);
      Tok("interface");
      if (x->Methods != nullptr) {
        FieldList(x->Methods, false, x->Incomplete);
      } else {
        Missing();
      }
      break;
    }
    case ast::NodeKind::MapType: {
      const auto* x = As<ast::MapType>(expr);
      Tok("map");
      Tok("[");
      Expr(x->Key);
      Tok("]");
      Expr(x->Value);
      break;
    }
    case ast::NodeKind::ChanType:
      ChanType(As<ast::ChanType>(expr));
      break;
    default:
      Missing();
      break;
  }
  --nesting_;
}

void NodePrinter::FuncLit(const ast::FuncLit* x) {
  if (x->Type == nullptr) {
    Missing();
    return;
  }
  SetPos(PosOf(x->Type));
  Tok("func");
  // The header size counts from the "func" keyword.
  const int startColumn = out_.OutputColumn() - 4;
  Signature(x->Type);
  // DistanceFrom is infinity when the source header spans lines, which keeps the body from going
  // on the header's line.
  FuncBody(DistanceFrom(PosOf(x->Type), startColumn), Whitespace::kBlank, x->Body);
}

void NodePrinter::ParenExpr(const ast::ParenExpr* x, int depth) {
  // ((x)) prints as (x): the outer pair is dropped and the inner ParenExpr prints its own
  // parentheses at the same depth.
  if (KindOf(x->X) == ast::NodeKind::ParenExpr) {
    // One pair of parentheses is enough.
    Expr0(x->X, depth);
    return;
  }
  Tok("(");
  Expr0(x->X, ReduceDepth(depth));
  SetPos(x->Rparen);
  Tok(")");
}

void NodePrinter::SliceExpr(const ast::SliceExpr* x, int depth) {
  Expr1(x->X, kHighestPrec, 1);
  SetPos(x->Lbrack);
  Tok("[");
  std::array<const ast::Expr*, 3> indices = {x->Low, x->High, x->Max};
  // Max exists only in a three-index slice; otherwise two index slots give a single colon.
  const size_t n = x->Max != nullptr ? 3 : 2;
  // Blanks around the colons when some index is a binary expression, in the
  // normal mode only.
  bool needsBlanks = false;
  if (depth <= 1) {
    int indexCount = 0;
    bool hasBinaries = false;
    for (size_t i = 0; i < n; ++i) {
      if (indices[i] == nullptr) continue;
      ++indexCount;
      if (IsBinary(indices[i])) hasBinaries = true;
    }
    // Example: s[a+1 : b] has two indices, one binary, so the colon gets blanks; s[a+1:] has one
    // index and stays compact.
    needsBlanks = indexCount > 1 && hasBinaries;
  }
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) {
      // A blank goes only on a side of the colon that has an index.
      if (indices[i - 1] != nullptr && needsBlanks) Space(Whitespace::kBlank);
      Tok(":");
      if (indices[i] != nullptr && needsBlanks) Space(Whitespace::kBlank);
    }
    if (indices[i] != nullptr) Expr0(indices[i], depth + 1);
  }
  SetPos(x->Rbrack);
  Tok("]");
}

void NodePrinter::CallExpr(const ast::CallExpr* x, int depth) {
  // With several arguments, binary arguments print more compactly: f(a+b, c).
  if (x->Args.size() > 1) ++depth;
  // Conversions to function types and receive-only channel types need
  // parentheses around the type.
  bool paren = false;
  if (KindOf(x->Fun) == ast::NodeKind::FuncType) {
    paren = true;
  } else if (KindOf(x->Fun) == ast::NodeKind::ChanType) {
    // Without parentheses, a conversion to <-chan T would read as a receive, so only the
    // receive-only direction is wrapped.
    paren = As<ast::ChanType>(x->Fun)->Dir == ast::RECV;
  }
  if (paren) Tok("(");
  // If the selector was moved to an indented line, the indent lasts through the arguments and is
  // undone after ")".
  const bool wasIndented = PossibleSelectorExpr(x->Fun, kHighestPrec, depth);
  if (paren) Tok(")");
  SetPos(x->Lparen);
  Tok("(");
  if (token::IsValid(x->Ellipsis)) {
    ExprList(x->Lparen, x->Args, depth, 0, x->Ellipsis, false);
    SetPos(x->Ellipsis);
    Tok("...");
    // When ")" is on a later line than "...", the list ends with a comma and a form feed.
    if (token::IsValid(x->Rparen) && LineFor(x->Ellipsis) < LineFor(x->Rparen)) {
      Tok(",");
      Space(Whitespace::kFormfeed);
    }
  } else {
    ExprList(x->Lparen, x->Args, depth, kCommaTerm, x->Rparen, false);
  }
  SetPos(x->Rparen);
  Tok(")");
  if (wasIndented) Space(Whitespace::kUnindent);
}

void NodePrinter::CompositeLit(const ast::CompositeLit* x, int depth) {
  if (x->Type != nullptr) Expr1(x->Type, kHighestPrec, depth);
  SetPos(x->Lbrace);
  Tok("{");
  // Elements always start at depth 1, whatever the depth of the literal.
  ExprList(x->Lbrace, x->Elts, 1, kCommaTerm, x->Rbrace, x->Incomplete);
  // The indent/unindent pair only matters for comments, which are not
  // printed, but it still takes part in how pending line breaks are written.
  Space(Whitespace::kIndent);
  Space(Whitespace::kUnindent);
  SetPos(x->Rbrace);
  Tok("}");
}

void NodePrinter::ChanType(const ast::ChanType* x) {
  // Both direction bits together mean a bidirectional channel.
  switch (static_cast<int>(x->Dir)) {
    case ast::SEND | ast::RECV:
      Tok("chan");
      break;
    case ast::RECV:
      Tok("<-");
      Tok("chan");
      break;
    case ast::SEND:
      Tok("chan");
      SetPos(x->Arrow);
      Tok("<-");
      break;
    default:
      Missing();
      break;
  }
  Space(Whitespace::kBlank);
  Expr(x->Value);
}

// Returns whether a selector put its name on an indented line; any other expression never does.
bool NodePrinter::PossibleSelectorExpr(const ast::Expr* x, int prec1, int depth) {
  if (KindOf(x) == ast::NodeKind::SelectorExpr) {
    return SelectorExpr(As<ast::SelectorExpr>(x), depth, true);
  }
  Expr1(x, prec1, depth);
  return false;
}

// SelectorExpr reports whether the selector was put on a line of its own.
bool NodePrinter::SelectorExpr(const ast::SelectorExpr* x, int depth, bool isMethod) {
  Expr1(x->X, kHighestPrec, depth);
  Tok(".");
  if (x->Sel == nullptr) {
    Missing();
    return false;
  }
  const int line = LineFor(x->Sel->NamePos);
  // The name is on a later source line than the output: the break before it is kept, with one
  // level of indent.
  if (out_.CurrentIsValid() && out_.CurrentLine() < line) {
    Space(Whitespace::kIndent);
    Space(Whitespace::kNewline);
    SetPos(x->Sel->NamePos);
    out_.Ident(x->Sel->Name);
    // A plain selector unindents at once; for a method call CallExpr unindents after the
    // arguments.
    if (!isMethod) Space(Whitespace::kUnindent);
    return true;
  }
  SetPos(x->Sel->NamePos);
  out_.Ident(x->Sel->Name);
  return false;
}

}  // namespace quarlo::gomodel::printer
