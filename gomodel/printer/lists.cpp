// Lists: identifiers, expressions, parameters, struct fields and methods.
#include <cmath>
#include <span>
#include <vector>

#include "base/utf8/utf8.h"
#include "gomodel/printer/ast_util.h"
#include "gomodel/printer/node_printer.h"

namespace quarlo::gomodel::printer {

namespace {

constexpr std::string_view kFilteredFields = "contains filtered or unexported fields";

// IsTypeElem reports whether x can only be a type element, never a value.
bool IsTypeElem(const ast::Expr* x) {
  if (x == nullptr) return false;
  switch (KindOf(x)) {
    case ast::NodeKind::ArrayType:
    case ast::NodeKind::StructType:
    case ast::NodeKind::FuncType:
    case ast::NodeKind::InterfaceType:
    case ast::NodeKind::MapType:
    case ast::NodeKind::ChanType:
      return true;
    case ast::NodeKind::UnaryExpr:
      return As<ast::UnaryExpr>(x)->Op == token::Token::TILDE;
    case ast::NodeKind::BinaryExpr: {
      const auto* b = As<ast::BinaryExpr>(x);
      return IsTypeElem(b->X) || IsTypeElem(b->Y);
    }
    case ast::NodeKind::ParenExpr:
      return IsTypeElem(As<ast::ParenExpr>(x)->X);
    default:
      return false;
  }
}

// CombinesWithName reports whether "name x" would read as the expression
// name*x (or similar) in a type parameter list, which then needs a comma.
bool CombinesWithName(const ast::Expr* x) {
  if (x == nullptr) return false;
  switch (KindOf(x)) {
    case ast::NodeKind::StarExpr:
      return !IsTypeElem(As<ast::StarExpr>(x)->X);
    case ast::NodeKind::BinaryExpr: {
      const auto* b = As<ast::BinaryExpr>(x);
      return CombinesWithName(b->X) && !IsTypeElem(b->Y);
    }
    case ast::NodeKind::ParenExpr:
      return !IsTypeElem(As<ast::ParenExpr>(x)->X);
    default:
      return false;
  }
}

int IdentListSize(const ast::List<ast::Ident>& list, int maxSize) {
  int size = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) size += 2;  // ", "
    if (list[i] != nullptr) size += static_cast<int>(base::utf8::RuneCount(list[i]->Name));
    if (size >= maxSize) break;
  }
  return size;
}

int NumFields(const ast::FieldList* fields) {
  if (fields == nullptr) return 0;
  int n = 0;
  for (const ast::Field* f : fields->List) {
    const int names = f == nullptr ? 0 : static_cast<int>(f->Names.size());
    n += names == 0 ? 1 : names;
  }
  return n;
}

}  // namespace

void NodePrinter::IdentList(const ast::List<ast::Ident>& list, bool indent) {
  const std::span<ast::Node* const> nodes = list.Nodes();
  const ast::List<ast::Expr> exprs(nodes.data(), static_cast<uint32_t>(nodes.size()),
                                   !list.IsNil());
  ExprList(token::NoPos, exprs, 1, indent ? 0U : unsigned{kNoIndent}, token::NoPos, false);
}

// ExprList prints a comma-separated list. A list on one source line stays on
// one line; otherwise the source's line breaks between elements are kept, and
// key-value pairs on lines of their own get a cell for their key so that the
// values align, unless the key sizes differ too much (then alignment restarts).
void NodePrinter::ExprList(token::Pos prev0, const ast::List<ast::Expr>& list, int depth,
                           unsigned mode, token::Pos next0, bool incomplete) {
  if (list.empty()) {
    if (incomplete) {
      const int prevLine = LineFor(prev0);
      if (prevLine > 0 && prevLine == LineFor(next0)) {
        out_.Text(std::string("/* ").append(kFilteredFields).append(" */"));
      } else {
        Space(Whitespace::kNewline);
        Space(Whitespace::kIndent);
        out_.Text(std::string("// ").append(kFilteredFields));
        Space(Whitespace::kUnindent);
        Space(Whitespace::kNewline);
      }
    }
    return;
  }

  const int prevLine0 = LineFor(prev0);
  const bool nextValid = LineFor(next0) > 0;
  int line = LineFor(PosOf(list.front()));
  const int endLine = LineFor(EndOf(list.back()));

  if (prevLine0 > 0 && prevLine0 == line && line == endLine) {
    for (size_t i = 0; i < list.size(); ++i) {
      if (i > 0) {
        SetPos(PosOf(list[i]));
        Tok(",");
        Space(Whitespace::kBlank);
      }
      Expr0(list[i], depth);
    }
    if (incomplete) {
      Tok(",");
      Space(Whitespace::kBlank);
      out_.Text(std::string("/* ").append(kFilteredFields).append(" */"));
    }
    return;
  }

  Whitespace ws = (mode & kNoIndent) == 0 ? Whitespace::kIndent : Whitespace::kIgnore;

  // The first line break is a form feed: this list must not align with
  // whatever came before it.
  int prevBreak = -1;
  if (prevLine0 > 0 && prevLine0 < line && Linebreak(line, 0, ws, true) > 0) {
    ws = Whitespace::kIgnore;
    prevBreak = 0;
  }

  int size = 0;
  // Alignment breaks when a key is much longer or shorter than the geometric
  // mean of the keys before it in the same block.
  double lnsum = 0;
  int count = 0;
  int prevLine = prevLine0;
  for (size_t i = 0; i < list.size(); ++i) {
    const ast::Expr* x = list[i];
    line = LineFor(PosOf(x));

    bool useFF = true;
    const int prevSize = size;
    constexpr int kInfinity = 1000000;
    size = NodeSize(x, kInfinity);
    const auto* pair =
        KindOf(x) == ast::NodeKind::KeyValueExpr ? As<ast::KeyValueExpr>(x) : nullptr;
    if (size <= kInfinity && prevLine0 > 0 && nextValid) {
      if (pair != nullptr) size = NodeSize(pair->Key, kInfinity);
    } else {
      size = 0;
    }

    if (prevSize > 0 && size > 0) {
      constexpr int kSmallSize = 40;
      if (count == 0 || (prevSize <= kSmallSize && size <= kSmallSize)) {
        useFF = false;
      } else {
        constexpr double kRatio = 2.5;
        const double geomean = std::exp(lnsum / count);
        const double ratio = size / geomean;
        useFF = kRatio * ratio <= 1 || kRatio <= ratio;
      }
    }

    const bool needsLinebreak = 0 < prevLine && prevLine < line;
    if (i > 0) {
      if (!needsLinebreak) SetPos(PosOf(x));
      Tok(",");
      bool needsBlank = true;
      if (needsLinebreak) {
        const int breaks = Linebreak(line, 0, ws, useFF || prevBreak + 1 < static_cast<int>(i));
        if (breaks > 0) {
          ws = Whitespace::kIgnore;
          prevBreak = static_cast<int>(i);
          needsBlank = false;
        }
        // A new section, or an empty line (which ends the aligned block in
        // the alignment stage anyway), starts a new group of keys.
        if (breaks > 1) {
          lnsum = 0;
          count = 0;
        }
      }
      if (needsBlank) Space(Whitespace::kBlank);
    }

    if (list.size() > 1 && pair != nullptr && size > 0 && needsLinebreak) {
      Expr(pair->Key);
      SetPos(pair->Colon);
      Tok(":");
      Space(Whitespace::kVtab);
      Expr(pair->Value);
    } else {
      Expr0(x, depth);
    }

    if (size > 0) {
      lnsum += std::log(static_cast<double>(size));
      ++count;
    }
    prevLine = line;
  }

  if ((mode & kCommaTerm) != 0 && nextValid && out_.CurrentLine() < LineFor(next0)) {
    // The closing token is on a line of its own: end the last element with a
    // comma, as the syntax then requires.
    Tok(",");
    if (incomplete) {
      Space(Whitespace::kNewline);
      out_.Text(std::string("// ").append(kFilteredFields));
    }
    if (ws == Whitespace::kIgnore && (mode & kNoIndent) == 0) Space(Whitespace::kUnindent);
    Space(Whitespace::kFormfeed);
    return;
  }

  if (incomplete) {
    Tok(",");
    Space(Whitespace::kNewline);
    out_.Text(std::string("// ").append(kFilteredFields));
    Space(Whitespace::kNewline);
  }
  if (ws == Whitespace::kIgnore && (mode & kNoIndent) == 0) Space(Whitespace::kUnindent);
}

void NodePrinter::Parameters(const ast::FieldList* fields, ParamMode mode) {
  const bool brackets = mode != ParamMode::kFunc;
  SetPos(fields->Opening);
  Tok(brackets ? "[" : "(");
  if (!fields->List.empty()) {
    int prevLine = LineFor(fields->Opening);
    Whitespace ws = Whitespace::kIndent;
    for (size_t i = 0; i < fields->List.size(); ++i) {
      const ast::Field* par = fields->List[i];
      if (par == nullptr) {
        Missing();
        continue;
      }
      const int parLineBeg = LineFor(PosOf(par));
      const int parLineEnd = LineFor(EndOf(par));
      const bool needsLinebreak = 0 < prevLine && prevLine < parLineBeg;
      if (i > 0) {
        if (!needsLinebreak) SetPos(PosOf(par));
        Tok(",");
      }
      if (needsLinebreak && Linebreak(parLineBeg, 0, ws, true) > 0) {
        ws = Whitespace::kIgnore;
      } else if (i > 0) {
        Space(Whitespace::kBlank);
      }
      if (!par->Names.empty()) {
        // Once this list has indented (ws is kIgnore), a multi-line name
        // list must not indent again; before that it indents on its own.
        IdentList(par->Names, ws == Whitespace::kIndent);
        Space(Whitespace::kBlank);
      }
      Expr(StripParensAlways(par->Type));
      prevLine = parLineEnd;
    }
    const int closing = LineFor(fields->Closing);
    if (0 < prevLine && prevLine < closing) {
      Tok(",");
      Linebreak(closing, 0, Whitespace::kIgnore, true);
    } else if (mode == ParamMode::kTypeTypeParams && NumFields(fields) == 1 &&
               fields->List[0] != nullptr &&
               CombinesWithName(StripParensAlways(fields->List[0]->Type))) {
      // [P *T,] must not read as the array length P*T.
      Tok(",");
    }
    if (ws == Whitespace::kIgnore) Space(Whitespace::kUnindent);
  }
  SetPos(fields->Closing);
  Tok(brackets ? "]" : ")");
}

void NodePrinter::Signature(const ast::FuncType* sig) {
  if (sig->TypeParams != nullptr) Parameters(sig->TypeParams, ParamMode::kFuncTypeParams);
  if (sig->Params != nullptr) {
    Parameters(sig->Params, ParamMode::kFunc);
  } else {
    Tok("(");
    Tok(")");
  }
  const ast::FieldList* res = sig->Results;
  if (NumFields(res) == 0) return;
  Space(Whitespace::kBlank);
  if (NumFields(res) == 1 && res->List[0] != nullptr && res->List[0]->Names.IsNil()) {
    Expr(StripParensAlways(res->List[0]->Type));
    return;
  }
  Parameters(res, ParamMode::kFunc);
}

bool NodePrinter::IsOneLineFieldList(const ast::List<ast::Field>& list) {
  if (list.size() != 1 || list[0] == nullptr) return false;
  const ast::Field* f = list[0];
  if (f->Tag != nullptr) return false;
  constexpr int kMaxSize = 30;
  int namesSize = IdentListSize(f->Names, kMaxSize);
  if (namesSize > 0) namesSize = 1;
  return namesSize + NodeSize(f->Type, kMaxSize) <= kMaxSize;
}

void NodePrinter::FieldList(const ast::FieldList* fields, bool isStruct, bool incomplete) {
  const token::Pos lbrace = fields->Opening;
  const token::Pos rbrace = fields->Closing;
  const ast::List<ast::Field>& list = fields->List;
  const bool srcIsOneLine =
      token::IsValid(lbrace) && token::IsValid(rbrace) && LineFor(lbrace) == LineFor(rbrace);

  if (!incomplete && srcIsOneLine) {
    if (list.empty()) {
      SetPos(lbrace);
      Tok("{");
      SetPos(rbrace);
      Tok("}");
      return;
    }
    if (IsOneLineFieldList(list)) {
      SetPos(lbrace);
      Tok("{");
      Space(Whitespace::kBlank);
      const ast::Field* f = list[0];
      if (isStruct) {
        for (size_t i = 0; i < f->Names.size(); ++i) {
          if (i > 0) {
            Tok(",");
            Space(Whitespace::kBlank);
          }
          Ident(f->Names[i]);
        }
        if (!f->Names.empty()) Space(Whitespace::kBlank);
        Expr(f->Type);
      } else if (!f->Names.empty() && KindOf(f->Type) == ast::NodeKind::FuncType) {
        Ident(f->Names[0]);
        Signature(As<ast::FuncType>(f->Type));
      } else {
        Expr(f->Type);
      }
      Space(Whitespace::kBlank);
      SetPos(rbrace);
      Tok("}");
      return;
    }
  }

  Space(Whitespace::kBlank);
  SetPos(lbrace);
  Tok("{");
  Space(Whitespace::kIndent);
  if (incomplete || !list.empty()) Space(Whitespace::kFormfeed);
  if (isStruct) {
    StructFields(list);
  } else {
    InterfaceMethods(list);
  }
  if (incomplete) {
    if (!list.empty()) Space(Whitespace::kFormfeed);
    out_.Text(isStruct ? "// contains filtered or unexported fields"
                       : "// contains filtered or unexported methods");
  }
  Space(Whitespace::kUnindent);
  Space(Whitespace::kFormfeed);
  SetPos(rbrace);
  Tok("}");
}

// StructFields puts names, types and tags in cells so that consecutive
// fields align; a single field is separated by blanks only.
void NodePrinter::StructFields(const ast::List<ast::Field>& list) {
  const Whitespace sep = list.size() == 1 ? Whitespace::kBlank : Whitespace::kVtab;
  ForEachFieldLine(list, [this, sep](const ast::Field* f) {
    if (!f->Names.empty()) {
      IdentList(f->Names, false);
      Space(sep);
      Expr(f->Type);
    } else {
      Expr(f->Type);
    }
    if (f->Tag != nullptr) {
      if (!f->Names.empty() && sep == Whitespace::kVtab) Space(sep);
      Space(sep);
      Expr(f->Tag);
    }
  });
}

void NodePrinter::InterfaceMethods(const ast::List<ast::Field>& list) {
  ForEachFieldLine(list, [this](const ast::Field* f) {
    if (!f->Names.empty() && KindOf(f->Type) == ast::NodeKind::FuncType) {
      Ident(f->Names[0]);
      Signature(As<ast::FuncType>(f->Type));
    } else {
      Expr(f->Type);
    }
  });
}

// ForEachFieldLine prints each field with printField on a line of its own,
// keeping one empty line of the source between fields.
void NodePrinter::ForEachFieldLine(const ast::List<ast::Field>& list,
                                   const std::function<void(const ast::Field*)>& printField) {
  int line = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    const ast::Field* f = list[i];
    if (f == nullptr) {
      Missing();
      continue;
    }
    if (i > 0) Linebreak(LineFor(PosOf(f)), 1, Whitespace::kIgnore, out_.LinesFrom(line) > 0);
    out_.RecordLine(&line);
    printField(f);
  }
}

}  // namespace quarlo::gomodel::printer
