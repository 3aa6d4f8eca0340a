// Declarations, specs, function bodies and files.
#include <string>
#include <vector>

#include "gomodel/printer/ast_util.h"
#include "gomodel/printer/node_printer.h"

namespace quarlo::gomodel::printer {

namespace {

// KeepTypeColumn decides, for each spec of a const or var group, whether its
// type column must be kept: in a run of specs with values, the values move
// into the type column only when no spec of the run has a type.
std::vector<bool> KeepTypeColumn(const ast::List<ast::Spec>& specs) {
  std::vector<bool> keep(specs.size(), false);
  auto populate = [&keep](size_t from, size_t to, bool keepType) {
    if (!keepType) return;
    for (size_t i = from; i < to; ++i) keep[i] = true;
  };
  bool inRun = false;
  size_t runStart = 0;
  bool keepType = false;
  for (size_t i = 0; i < specs.size(); ++i) {
    const auto* t = As<ast::ValueSpec>(specs[i]);
    if (t == nullptr) continue;
    if (!t->Values.IsNil()) {
      if (!inRun) {
        inRun = true;
        runStart = i;
        keepType = false;
      }
    } else if (inRun) {
      populate(runStart, i, keepType);
      inRun = false;
    }
    if (t->Type != nullptr) keepType = true;
  }
  if (inRun) populate(runStart, specs.size(), keepType);
  return keep;
}

bool IsImportPathChar(char32_t r) {
  // Graphic, not a space, and none of the characters that an import path
  // may not contain.
  static constexpr std::u32string_view kIllegal = U"!\"#$%&'()*,:;<=>?[\\]^{|}`\uFFFD";
  return r > ' ' && r != 0x7F && kIllegal.find(r) == std::u32string_view::npos;
}

// CanonicalImportPath spells a plain ASCII import path in double quotes, as
// the formatter does for a raw-string path; anything unusual stays as it is.
std::string_view CanonicalImportPath(const ast::BasicLit* lit, std::string* buffer) {
  const std::string_view v = lit->Value;
  if (v.size() < 3 || v.front() != '`' || v.back() != '`') return v;
  const std::string_view path = v.substr(1, v.size() - 2);
  for (char c : path) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80 || !IsImportPathChar(u)) return v;
  }
  *buffer = std::string("\"").append(path).append("\"");
  return *buffer;
}

}  // namespace

// NumLines is the number of source lines that n spans, or infinity when its
// range is unknown.
int NodePrinter::NumLines(const ast::Node* n) const {
  const token::Pos from = PosOf(n);
  const token::Pos to = EndOf(n);
  if (!token::IsValid(from) || !token::IsValid(to)) return Output::kInfinity;
  return LineFor(to) - LineFor(from) + 1;
}

void NodePrinter::ValueSpec(const ast::ValueSpec* s, bool keepType) {
  IdentList(s->Names, false);
  if (s->Type != nullptr || keepType) Space(Whitespace::kVtab);
  if (s->Type != nullptr) Expr(s->Type);
  if (!s->Values.IsNil()) {
    Space(Whitespace::kVtab);
    Tok("=");
    Space(Whitespace::kBlank);
    ExprList(token::NoPos, s->Values, 1, 0, token::NoPos, false);
  }
}

void NodePrinter::Spec(const ast::Spec* spec, int n, bool doIndent) {
  switch (KindOf(spec)) {
    case ast::NodeKind::ImportSpec: {
      const auto* s = As<ast::ImportSpec>(spec);
      if (s->Name != nullptr) {
        Expr(s->Name);
        Space(Whitespace::kBlank);
      }
      if (s->Path == nullptr) {
        Missing();
        break;
      }
      std::string buffer;
      SetPos(s->Path->ValuePos);
      out_.Literal(CanonicalImportPath(s->Path, &buffer), false);
      SetPos(s->EndPos);
      break;
    }
    case ast::NodeKind::ValueSpec: {
      const auto* s = As<ast::ValueSpec>(spec);
      IdentList(s->Names, doIndent);
      if (s->Type != nullptr) {
        Space(Whitespace::kBlank);
        Expr(s->Type);
      }
      if (!s->Values.IsNil()) {
        Space(Whitespace::kBlank);
        Tok("=");
        Space(Whitespace::kBlank);
        ExprList(token::NoPos, s->Values, 1, 0, token::NoPos, false);
      }
      break;
    }
    case ast::NodeKind::TypeSpec: {
      const auto* s = As<ast::TypeSpec>(spec);
      Expr(s->Name);
      if (s->TypeParams != nullptr) Parameters(s->TypeParams, ParamMode::kTypeTypeParams);
      Space(n == 1 ? Whitespace::kBlank : Whitespace::kVtab);
      if (token::IsValid(s->Assign)) {
        Tok("=");
        Space(Whitespace::kBlank);
      }
      Expr(s->Type);
      break;
    }
    default:
      Missing();
      break;
  }
}

void NodePrinter::GenDecl(const ast::GenDecl* d) {
  SetPos(PosOf(d));
  Tok(OpSpelling(d->Tok));
  Space(Whitespace::kBlank);
  if (!token::IsValid(d->Lparen) && d->Specs.size() == 1) {
    Spec(d->Specs[0], 1, true);
    return;
  }
  SetPos(d->Lparen);
  Tok("(");
  const size_t n = d->Specs.size();
  if (n > 0) {
    Space(Whitespace::kIndent);
    Space(Whitespace::kFormfeed);
    const bool valueGroup = n > 1 && (d->Tok == token::Token::CONST || d->Tok == token::Token::VAR);
    const std::vector<bool> keepType =
        valueGroup ? KeepTypeColumn(d->Specs) : std::vector<bool>(n, false);
    int line = 0;
    for (size_t i = 0; i < n; ++i) {
      const ast::Spec* s = d->Specs[i];
      if (s == nullptr) {
        Missing();
        continue;
      }
      if (i > 0) Linebreak(LineFor(PosOf(s)), 1, Whitespace::kIgnore, out_.LinesFrom(line) > 0);
      out_.RecordLine(&line);
      if (valueGroup && KindOf(s) == ast::NodeKind::ValueSpec) {
        ValueSpec(As<ast::ValueSpec>(s), keepType[i]);
      } else {
        Spec(s, static_cast<int>(n), false);
      }
    }
    Space(Whitespace::kUnindent);
    Space(Whitespace::kFormfeed);
  }
  SetPos(d->Rparen);
  Tok(")");
}

// BodySize estimates the one-line size of a function body, or more than
// maxSize when the body must not go on one line.
int NodePrinter::BodySize(const ast::BlockStmt* b, int maxSize) {
  const token::Pos pos1 = PosOf(b);
  const token::Pos pos2 = b->Rbrace;
  if (token::IsValid(pos1) && token::IsValid(pos2) && LineFor(pos1) != LineFor(pos2)) {
    return maxSize + 1;
  }
  if (b->List.size() > 5) return maxSize + 1;
  int bodySize = 0;
  for (size_t i = 0; i < b->List.size(); ++i) {
    if (bodySize > maxSize) break;
    if (i > 0) bodySize += 2;  // "; "
    bodySize += NodeSize(b->List[i], maxSize);
  }
  return bodySize;
}

// FuncBody prints a body after a header of headerSize columns: on the same
// line when header and body are small and the body is on one source line,
// otherwise as a block.
void NodePrinter::FuncBody(int headerSize, Whitespace sep, const ast::BlockStmt* b) {
  if (b == nullptr) return;
  constexpr int kMaxSize = 100;
  if (headerSize + BodySize(b, kMaxSize) <= kMaxSize) {
    Space(sep);
    SetPos(b->Lbrace);
    Tok("{");
    if (!b->List.empty()) {
      Space(Whitespace::kBlank);
      for (size_t i = 0; i < b->List.size(); ++i) {
        if (i > 0) {
          Tok(";");
          Space(Whitespace::kBlank);
        }
        Stmt(b->List[i], i == b->List.size() - 1);
      }
      Space(Whitespace::kBlank);
    }
    SetPos(b->Rbrace);
    Tok("}");
    return;
  }
  if (sep != Whitespace::kIgnore) Space(Whitespace::kBlank);
  Block(b, 1);
}

// DistanceFrom is the output width since startColumn when the source is still
// on the line of start, and infinity otherwise.
int NodePrinter::DistanceFrom(token::Pos start, int startColumn) const {
  if (token::IsValid(start) && out_.CurrentIsValid() && LineFor(start) == out_.CurrentLine()) {
    return out_.OutputColumn() - startColumn;
  }
  return Output::kInfinity;
}

void NodePrinter::FuncDecl(const ast::FuncDecl* d) {
  SetPos(PosOf(d));
  Tok("func");
  Space(Whitespace::kBlank);
  // Measured after the keyword: whitespace before it is written only with it.
  const int startColumn = out_.OutputColumn() - 5;
  if (d->Recv != nullptr) {
    Parameters(d->Recv, ParamMode::kFunc);
    Space(Whitespace::kBlank);
  }
  Expr(d->Name);
  if (d->Type == nullptr) {
    Missing();
    return;
  }
  Signature(d->Type);
  FuncBody(DistanceFrom(PosOf(d), startColumn), Whitespace::kVtab, d->Body);
}

void NodePrinter::Decl(const ast::Decl* d) {
  switch (KindOf(d)) {
    case ast::NodeKind::BadDecl:
      SetPos(PosOf(d));
      out_.Text("BadDecl");
      break;
    case ast::NodeKind::GenDecl:
      GenDecl(As<ast::GenDecl>(d));
      break;
    case ast::NodeKind::FuncDecl:
      FuncDecl(As<ast::FuncDecl>(d));
      break;
    default:
      Missing();
      break;
  }
}

void NodePrinter::DeclList(const ast::List<ast::Decl>& list) {
  token::Token tok = token::Token::ILLEGAL;
  for (const ast::Decl* d : list) {
    if (d == nullptr) {
      Missing();
      continue;
    }
    const token::Token prev = tok;
    tok = DeclKeyword(d);
    if (!out_.Empty()) {
      // An empty line between declarations of different kinds; a function
      // spanning lines starts a new aligned section.
      const int min = prev != tok ? 2 : 1;
      const bool multiLineFunc = tok == token::Token::FUNC && NumLines(d) > 1;
      Linebreak(LineFor(PosOf(d)), min, Whitespace::kIgnore, multiLineFunc);
    }
    Decl(d);
  }
}

void NodePrinter::File(const ast::File* f) {
  SetPos(PosOf(f));
  Tok("package");
  Space(Whitespace::kBlank);
  Expr(f->Name);
  DeclList(f->Decls);
  Space(Whitespace::kNewline);
}

}  // namespace quarlo::gomodel::printer
