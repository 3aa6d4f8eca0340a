// The layout rules of the canonical printer, node kind by node kind.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "gomodel/ast/ast.h"
#include "gomodel/printer/output.h"
#include "gomodel/token/position.h"

namespace quarlo::gomodel::printer {

// SizeCache remembers the one-line size of nodes measured during one print,
// so that nested literals are not measured over and over. A node whose first
// measurement did not fit keeps that answer for later, larger limits too.
using SizeCache = std::unordered_map<const ast::Node*, int>;

// NodePrinter lays out one node (and everything below it) as Go source into
// its Output. It reproduces the standard formatter's decisions: which line
// breaks of the source are kept, where blanks go around binary operators,
// which lists are indented, which function bodies fit on one line, and where
// cells for the alignment stage begin.
class NodePrinter {
 public:
  NodePrinter(const token::FileSet& fset, SizeCache* sizes);

  // PrintNode prints an expression, statement, declaration, spec or file.
  // Other node kinds (a field list, a comment) print nothing and set
  // Failed().
  void PrintNode(const ast::Node* node);

  // Finish returns the raw text (before alignment and trimming).
  std::string Finish() { return out_.Finish(); }

  // Failed reports that part of the tree could not be printed (a missing
  // child, an unknown kind, a tree nested too deeply).
  bool Failed() const { return failed_; }

 private:
  enum ListMode : unsigned { kCommaTerm = 1, kNoIndent = 2 };
  enum class ParamMode { kFunc, kFuncTypeParams, kTypeTypeParams };

  // Lists: lists.cpp.
  void IdentList(const ast::List<ast::Ident>& list, bool indent);
  void ExprList(token::Pos prev0, const ast::List<ast::Expr>& list, int depth, unsigned mode,
                token::Pos next0, bool incomplete);
  void Parameters(const ast::FieldList* fields, ParamMode mode);
  void Signature(const ast::FuncType* sig);
  bool IsOneLineFieldList(const ast::List<ast::Field>& list);
  void FieldList(const ast::FieldList* fields, bool isStruct, bool incomplete);
  void StructFields(const ast::List<ast::Field>& list);
  void InterfaceMethods(const ast::List<ast::Field>& list);
  void ForEachFieldLine(const ast::List<ast::Field>& list,
                        const std::function<void(const ast::Field*)>& printField);

  // Expressions: exprs.cpp.
  void Expr(const ast::Expr* x) { Expr1(x, kLowestPrec, 1); }
  void Expr0(const ast::Expr* x, int depth) { Expr1(x, kLowestPrec, depth); }
  void Expr1(const ast::Expr* x, int prec1, int depth);
  void BinaryExpr(const ast::BinaryExpr* x, int prec1, int cutoff, int depth);
  void FuncLit(const ast::FuncLit* x);
  void ParenExpr(const ast::ParenExpr* x, int depth);
  void SliceExpr(const ast::SliceExpr* x, int depth);
  void CallExpr(const ast::CallExpr* x, int depth);
  void CompositeLit(const ast::CompositeLit* x, int depth);
  void ChanType(const ast::ChanType* x);
  bool SelectorExpr(const ast::SelectorExpr* x, int depth, bool isMethod);
  bool PossibleSelectorExpr(const ast::Expr* x, int prec1, int depth);

  // Statements: stmts.cpp.
  void StmtList(const ast::List<ast::Stmt>& list, int nindent, bool nextIsRBrace);
  void Block(const ast::BlockStmt* b, int nindent);
  void ControlClause(bool isForStmt, const ast::Stmt* init, const ast::Expr* expr,
                     const ast::Stmt* post);
  bool IndentList(const ast::List<ast::Expr>& list);
  void Stmt(const ast::Stmt* s, bool nextIsRBrace);
  void ClauseBody(token::Pos colon, const ast::List<ast::Stmt>& body, bool nextIsRBrace);
  void LabeledStmt(const ast::LabeledStmt* s, bool nextIsRBrace);
  void AssignStmt(const ast::AssignStmt* s);
  void ReturnStmt(const ast::ReturnStmt* s);
  void IfStmt(const ast::IfStmt* s, bool nextIsRBrace);
  void RangeStmt(const ast::RangeStmt* s);
  void SelectStmt(const ast::SelectStmt* s);

  // Declarations and files: decls.cpp.
  void ValueSpec(const ast::ValueSpec* s, bool keepType);
  void Spec(const ast::Spec* spec, int n, bool doIndent);
  void GenDecl(const ast::GenDecl* d);
  void FuncDecl(const ast::FuncDecl* d);
  void Decl(const ast::Decl* d);
  void DeclList(const ast::List<ast::Decl>& list);
  void File(const ast::File* f);
  void FuncBody(int headerSize, Whitespace sep, const ast::BlockStmt* b);
  int BodySize(const ast::BlockStmt* b, int maxSize);
  int DistanceFrom(token::Pos start, int startColumn) const;
  int NumLines(const ast::Node* n) const;

  // NodeSize is the length of n printed on one line, or more than maxSize
  // when it does not fit or spans lines: printer.cpp.
  int NodeSize(const ast::Node* n, int maxSize);

  // Shorthands for the Output.
  void Tok(std::string_view spelling) { out_.Token(spelling); }
  void Space(Whitespace ws) { out_.Space(ws); }
  void SetPos(token::Pos pos) { out_.SetPos(pos); }
  int LineFor(token::Pos pos) const { return out_.LineFor(pos); }
  int Linebreak(int line, int min, Whitespace ws, bool newSection) {
    return out_.Linebreak(line, min, ws, newSection);
  }
  void Ident(const ast::Ident* id);

  // Missing marks a required child that is absent; nothing is printed for it.
  void Missing() { failed_ = true; }

  static constexpr int kLowestPrec = 0;
  static constexpr int kUnaryPrec = 6;
  static constexpr int kHighestPrec = 7;

  const token::FileSet& fset_;
  SizeCache* sizes_;
  Output out_;
  int nesting_ = 0;  // recursion depth, bounded so a hostile tree cannot exhaust the stack
  bool failed_ = false;
};

}  // namespace quarlo::gomodel::printer
