// Hand-built trees for the layout rules that matter most to the rules'
// messages; the oracle tests cover the rest against go/printer itself.
#include "gomodel/printer/printer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gomodel/ast/ast.h"

namespace quarlo::gomodel::printer {
namespace {

using token::Token;

// TreeBuilder makes nodes in one file whose first 100 lines are 100 bytes
// apart (the last one long); each
// new token gets the next position on the current line.
class TreeBuilder {
 public:
  TreeBuilder() {
    file_ = fset_.AddFile("x.go", -1, 100 * 10000);
    std::vector<int> lines;
    for (int i = 0; i < 100; ++i) lines.push_back(i * 100);
    file_->SetLines(lines);
    next_ = file_->Base();
  }

  const token::FileSet& FSet() const { return fset_; }
  arena::Arena& Arena() { return arena_; }

  // Line moves to the start of line n (from 1).
  void Line(int n) { next_ = file_->Base() + (n - 1) * 100; }

  token::Pos Next(int width = 1) {
    const token::Pos p = next_;
    next_ += width + 1;
    return p;
  }

  ast::Ident* Id(std::string_view name) {
    auto* n = ast::NewNode<ast::Ident>(arena_);
    n->NamePos = Next(static_cast<int>(name.size()));
    n->Name = arena_.CopyString(name);
    return n;
  }

  ast::BasicLit* Int(std::string_view value) {
    auto* n = ast::NewNode<ast::BasicLit>(arena_);
    n->ValuePos = Next(static_cast<int>(value.size()));
    n->ValueEnd = n->ValuePos + static_cast<int>(value.size());
    n->Kind = Token::INT;
    n->Value = arena_.CopyString(value);
    return n;
  }

  // Binary takes the operands in source order: x is made before the call.
  ast::BinaryExpr* Binary(ast::Expr* x, Token op, const std::function<ast::Expr*()>& y) {
    auto* n = ast::NewNode<ast::BinaryExpr>(arena_);
    n->X = x;
    n->OpPos = Next(2);
    n->Op = op;
    n->Y = y();
    return n;
  }

  ast::UnaryExpr* Unary(Token op, const std::function<ast::Expr*()>& x) {
    auto* n = ast::NewNode<ast::UnaryExpr>(arena_);
    n->OpPos = Next(2);
    n->Op = op;
    n->X = x();
    return n;
  }

  ast::StarExpr* Star(const std::function<ast::Expr*()>& x) {
    auto* n = ast::NewNode<ast::StarExpr>(arena_);
    n->Star = Next();
    n->X = x();
    return n;
  }

  // Call makes fun(args...); each entry of args makes one argument, and a
  // line number before it (argLines) moves that argument to its line.
  ast::CallExpr* Call(ast::Expr* fun, const std::vector<std::function<ast::Expr*()>>& args,
                      const std::vector<int>& argLines = {}, int rparenLine = 0) {
    auto* n = ast::NewNode<ast::CallExpr>(arena_);
    n->Fun = fun;
    n->Lparen = Next();
    ast::Node** elems = arena_.NewArray<ast::Node*>(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
      if (i < argLines.size()) Line(argLines[i]);
      elems[i] = args[i]();
    }
    n->Args = ast::List<ast::Expr>(elems, static_cast<uint32_t>(args.size()), true);
    if (rparenLine > 0) Line(rparenLine);
    n->Rparen = Next();
    return n;
  }

 private:
  arena::Arena arena_;
  token::FileSet fset_;
  token::File* file_ = nullptr;
  token::Pos next_ = token::NoPos;
};

struct PrintCase {
  const char* name;
  std::function<ast::Node*(TreeBuilder&)> build;
  std::string want;
};

TEST(PrintTest, KeyLayoutRules) {
  const PrintCase cases[] = {
      {"precedenceSpacing",
       [](TreeBuilder& b) {
         return b.Binary(b.Binary(b.Id("a"), Token::MUL, [&] { return b.Id("b"); }), Token::ADD,
                         [&] { return b.Id("c"); });
       },
       "a*b + c"},
      {"sameLevelKeepsBlanks",
       [](TreeBuilder& b) {
         return b.Binary(b.Binary(b.Id("a"), Token::ADD, [&] { return b.Id("b"); }), Token::ADD,
                         [&] { return b.Id("c"); });
       },
       "a + b + c"},
      {"callArguments",
       [](TreeBuilder& b) {
         return b.Call(b.Id("f"), {[&] { return b.Id("x"); }, [&] { return b.Id("y"); }});
       },
       "f(x, y)"},
      {"compactInsideArguments",
       [](TreeBuilder& b) {
         return b.Call(b.Id("f"), {[&] {
                                     return b.Binary(
                                         b.Binary(b.Id("a"), Token::MUL, [&] { return b.Id("b"); }),
                                         Token::ADD, [&] { return b.Id("c"); });
                                   },
                                   [&] { return b.Id("d"); }});
       },
       "f(a*b+c, d)"},
      {"doubleNegation",
       [](TreeBuilder& b) {
         return b.Unary(Token::SUB, [&] { return b.Unary(Token::SUB, [&] { return b.Id("x"); }); });
       },
       "- -x"},
      {"negatedOperand",
       [](TreeBuilder& b) {
         return b.Binary(b.Id("x"), Token::ADD,
                         [&] { return b.Unary(Token::SUB, [&] { return b.Id("y"); }); });
       },
       "x + -y"},
      {"andNot",
       [](TreeBuilder& b) {
         return b.Binary(b.Id("a"), Token::AND_NOT, [&] { return b.Id("b"); });
       },
       "a &^ b"},
      {"andComplementStaysApart",
       [](TreeBuilder& b) {
         return b.Binary(b.Id("a"), Token::AND,
                         [&] { return b.Unary(Token::XOR, [&] { return b.Id("b"); }); });
       },
       "a & ^b"},
      {"divisionByDereference",
       [](TreeBuilder& b) {
         return b.Binary(b.Int("1"), Token::QUO, [&] { return b.Star([&] { return b.Id("p"); }); });
       },
       "1 / *p"},
      {"receive", [](TreeBuilder& b) { return b.Unary(Token::ARROW, [&] { return b.Id("ch"); }); },
       "<-ch"},
      {"argumentsOnTheirOwnLines",
       [](TreeBuilder& b) {
         return b.Call(b.Id("f"), {[&] { return b.Id("x"); }, [&] { return b.Id("yy"); }}, {2, 3},
                       4);
       },
       "f(\n\tx,\n\tyy,\n)"},
  };
  for (const PrintCase& c : cases) {
    TreeBuilder b;
    const ast::Node* node = c.build(b);
    EXPECT_EQ(Print(b.FSet(), node), c.want) << c.name;
  }
}

TEST(PrintTest, MalformedTreesPrintWhatTheyCan) {
  TreeBuilder b;
  EXPECT_EQ(Print(b.FSet(), nullptr), "");

  auto* missingOperand = b.Binary(b.Id("a"), Token::ADD, [] { return nullptr; });
  EXPECT_EQ(Print(b.FSet(), missingOperand), "a +");

  // A chain far deeper than the parser allows must not exhaust the stack.
  ast::Expr* deep = b.Id("x");
  for (int i = 0; i < 200000; ++i) {
    auto* n = ast::NewNode<ast::StarExpr>(b.Arena());
    n->X = deep;
    deep = n;
  }
  const std::string text = Print(b.FSet(), deep);
  EXPECT_FALSE(text.empty());
  EXPECT_LT(text.size(), 200000U);

  // Operator chains are measured for their spacing before they are printed;
  // beyond the depth limit the innermost operands are left out.
  ast::Expr* chain = b.Id("a");
  for (int i = 0; i < 20000; ++i) {
    chain = b.Binary(chain, Token::ADD, [&] { return b.Id("b"); });
  }
  const std::string chainText = Print(b.FSet(), chain);
  ASSERT_GT(chainText.size(), 9U);
  EXPECT_EQ(chainText.substr(chainText.size() - 9), "b + b + b");
}

}  // namespace
}  // namespace quarlo::gomodel::printer
