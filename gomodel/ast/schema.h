// The node table: every node kind with every kept field, in go/ast order, with
// how the field is carried, what it is to tree equality, and how to read it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "gomodel/ast/node.h"

namespace quarlo::gomodel::ast {

// Category is the go/ast interface a node kind implements, if any.
enum class Category : uint8_t { None, Expr, Stmt, Decl, Spec };

// FieldWire is how a field is carried in the snapshot.
enum class FieldWire : uint8_t {
  Pos,
  Token,
  Bool,
  String,
  ChanDir,
  Node,
  NodeList,
  CommentGroup,
  FileComments,
  FileImports,
};

// FieldClass is what a field is to a structural comparison of trees.
enum class FieldClass : uint8_t {
  BoolFlag,          // a bool
  IntValue,          // a token or a channel direction
  Text,              // a string
  Position,          // a token::Pos
  PolymorphicChild,  // a slot typed by a category (any Expr, any Stmt, ...)
  TypedChild,        // a slot of one node kind
  List,              // a list of children
  CommentGroup,      // an attached comment group
};

// FieldValue is the value of one field of one node; which member is set
// depends on the field's class.
struct FieldValue {
  int64_t Int = 0;              // BoolFlag (0 or 1), IntValue, Position
  std::string_view Text;        // Text
  const Node* Child = nullptr;  // PolymorphicChild, TypedChild, CommentGroup
  std::span<Node* const> List;  // List
  bool ListPresent = false;     // List: false for a nil list

  static FieldValue OfInt(int64_t v) { return {.Int = v}; }
  static FieldValue OfText(std::string_view v) { return {.Text = v}; }
  static FieldValue OfChild(const Node* v) { return {.Child = v}; }
  static FieldValue OfList(std::span<Node* const> v, bool present) {
    return {.List = v, .ListPresent = present};
  }
};

// FieldInfo describes one field of a node kind.
struct FieldInfo {
  std::string_view Name;
  FieldWire Wire;
  FieldClass Class;
  NodeKind ElemKind;      // the kind of a typed child or list element, or Invalid
  Category ElemCategory;  // the category of a polymorphic child or list element, or None
  bool Walked;            // whether Walk visits it
  FieldValue (*Get)(const Node* node);  // node must be of the field's kind
};

// KindInfo describes one node kind.
struct KindInfo {
  NodeKind Kind;
  std::string_view Name;
  ast::Category Category;
  std::span<const FieldInfo> Fields;  // in go/ast field order
};

// kKindInfos is indexed by NodeKind; entry 0 is Invalid and has no fields.
extern const KindInfo kKindInfos[kNodeKindCount + 1];

// KindInfoOf returns the description of kind.
inline const KindInfo& KindInfoOf(NodeKind kind) { return kKindInfos[static_cast<int>(kind)]; }

// AllKinds returns the descriptions of every node kind, Invalid excluded.
inline std::span<const KindInfo> AllKinds() {
  return std::span<const KindInfo>(kKindInfos).subspan(1);
}

// KindName returns the go/ast name of kind, e.g. "BinaryExpr".
inline std::string_view KindName(NodeKind kind) { return KindInfoOf(kind).Name; }

}  // namespace quarlo::gomodel::ast
