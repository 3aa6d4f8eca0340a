// Reading one file's syntax tree from a syntax section. The fields of each
// node kind are read by generated code (decode_gen.cpp); this class holds the
// primitives it uses and the checks that keep a corrupt stream from
// producing a tree that go/ast could not hold.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "gomodel/arena/arena.h"
#include "gomodel/ast/ast.h"
#include "gomodel/ast/schema.h"
#include "gomodel/snapshot/input.h"
#include "gomodel/snapshot/strings.h"

namespace quarlo::gomodel::snapshot {

// TreeDecoder reads the trees of one snapshot, one syntax section at a time.
class TreeDecoder {
 public:
  // kMaxDepth bounds the nesting of a tree, so that a corrupt stream cannot
  // exhaust the reader's stack (see large_stack.h). Real code nests far less,
  // even a long chain of binary operators in generated code.
  static constexpr int kMaxDepth = 100000;

  TreeDecoder(Input& in, StringTable& strings, arena::Arena& arena)
      : in_(in), strings_(strings), arena_(arena) {}

  // ReadFile reads the comment groups and the File node of a syntax section
  // whose positions are relative to base. Returns nullptr on failure.
  ast::File* ReadFile(int base);

 private:
  enum Presence { kOptional, kRequired };
  enum Length { kMayBeEmpty, kNonEmpty };

  ast::Node* readFields(ast::NodeKind kind);  // generated

  ast::Node* readNode(bool (*accepts)(ast::NodeKind), std::string (*expected)(), Presence presence);

  template <typename T>
  T* readChild(Presence presence) {
    return static_cast<T*>(readNode(&T::Contains, &expectedName<T>, presence));
  }

  template <typename T>
  ast::List<T> readList(Length length) {
    ast::List<ast::Node> list = readNodeList(&T::Contains, &expectedName<T>, length);
    return ast::List<T>(list.Nodes().data(), static_cast<uint32_t>(list.size()), !list.IsNil());
  }

  // expectedName is what a slot of type T holds, with its article.
  template <typename T>
  static std::string expectedName() {
    if constexpr (requires { T::kKind; }) {
      std::string_view name = ast::KindName(T::kKind);
      bool vowel = std::string_view("AEIOU").find(name[0]) != std::string_view::npos;
      return (vowel ? "an " : "a ") + std::string(name);
    } else if constexpr (std::is_same_v<T, ast::Expr>) {
      return "an expression";
    } else if constexpr (std::is_same_v<T, ast::Stmt>) {
      return "a statement";
    } else if constexpr (std::is_same_v<T, ast::Decl>) {
      return "a declaration";
    } else {
      return "a spec";
    }
  }

  ast::List<ast::Node> readNodeList(bool (*accepts)(ast::NodeKind), std::string (*expected)(),
                                    Length length);
  token::Pos readPos();
  token::Token readToken();
  bool readBool();
  std::string_view readString() { return strings_.Read(in_); }
  ast::ChanDir readChanDir();
  ast::CommentGroup* readCommentRef();
  ast::List<ast::CommentGroup> fileComments() const { return comments_; }
  void noteImport(ast::ImportSpec* spec) { imports_.push_back(spec); }
  ast::List<ast::ImportSpec> takeImports();

  Input& in_;
  StringTable& strings_;
  arena::Arena& arena_;
  int base_ = 0;
  int depth_ = 0;
  std::vector<ast::Node*> scratch_;  // elements of the lists being read
  std::vector<ast::Node*> imports_;
  ast::List<ast::CommentGroup> comments_;
};

}  // namespace quarlo::gomodel::snapshot
