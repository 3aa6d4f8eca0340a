// The base of every syntax node, the go/ast interfaces as base classes, and
// the list type of child slots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>

#include "gomodel/arena/arena.h"
#include "gomodel/ast/kind_gen.h"
#include "gomodel/token/position.h"
#include "gomodel/token/token.h"

namespace quarlo::gomodel::ast {

// Node is a syntax node. Its kind says which struct of nodes_gen.h it is; use
// As<T> (or Is<T>) to go from a Node to that struct or to an interface.
class Node {
 public:
  NodeKind kind() const { return kind_; }

  // Pos is the position of the node's first character, as go/ast computes it.
  token::Pos Pos() const;
  // End is the position just after the node's last character, as go/ast
  // computes it.
  token::Pos End() const;

  static bool Contains(NodeKind) { return true; }

 protected:
  Node() = default;

 private:
  template <typename T>
  friend T* NewNode(arena::Arena& arena);

  NodeKind kind_ = NodeKind::Invalid;
};

// Expr is any expression or type node (ast.Expr).
struct Expr : Node {
  static bool Contains(NodeKind kind) { return IsExprKind(kind); }
};

// Stmt is any statement node (ast.Stmt).
struct Stmt : Node {
  static bool Contains(NodeKind kind) { return IsStmtKind(kind); }
};

// Decl is any declaration node (ast.Decl).
struct Decl : Node {
  static bool Contains(NodeKind kind) { return IsDeclKind(kind); }
};

// Spec is any spec node of a GenDecl (ast.Spec).
struct Spec : Node {
  static bool Contains(NodeKind kind) { return IsSpecKind(kind); }
};

// NewNode makes a zeroed node of kind T::kKind in arena.
template <typename T>
T* NewNode(arena::Arena& arena) {
  T* node = arena.New<T>();
  node->kind_ = T::kKind;
  return node;
}

// As returns node as a T (a node struct or an interface), or nullptr when it
// is nil or of another kind: the counterpart of Go's n.(*ast.T) with ok.
template <typename T>
T* As(Node* node) {
  return node != nullptr && T::Contains(node->kind()) ? static_cast<T*>(node) : nullptr;
}
template <typename T>
const T* As(const Node* node) {
  return node != nullptr && T::Contains(node->kind()) ? static_cast<const T*>(node) : nullptr;
}

// Is reports whether node is a non-nil T.
template <typename T>
bool Is(const Node* node) {
  return As<T>(node) != nullptr;
}

// List is a slice of child nodes of type T. Like a Go slice it is either nil
// or present (possibly empty); the two differ for tree equality. Elements
// may be nullptr only in trees that were not made by the parser.
template <typename T>
class List {
 public:
  class iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = T*;

    iterator() = default;
    explicit iterator(Node* const* at) : at_(at) {}
    T* operator*() const { return static_cast<T*>(*at_); }
    iterator& operator++() {
      ++at_;
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++at_;
      return old;
    }
    bool operator==(const iterator&) const = default;

   private:
    Node* const* at_ = nullptr;
  };

  List() = default;
  // Elements of data must all be Ts; data outlives the list.
  List(Node* const* data, uint32_t size, bool present)
      : data_(data), size_(size), present_(present) {}

  bool IsNil() const { return !present_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* operator[](size_t i) const { return static_cast<T*>(data_[i]); }
  T* front() const { return (*this)[0]; }
  T* back() const { return (*this)[size_ - 1]; }
  iterator begin() const { return iterator(data_); }
  iterator end() const { return iterator(data_ + size_); }
  // Nodes views the elements as plain nodes.
  std::span<Node* const> Nodes() const { return {data_, size_}; }

 private:
  Node* const* data_ = nullptr;
  uint32_t size_ = 0;
  bool present_ = false;
};

// ChanDir is the direction of a channel type (ast.ChanDir), a bit set.
enum ChanDir : int {
  SEND = 1,
  RECV = 2,
};

}  // namespace quarlo::gomodel::ast
