// The depth-first walk of a syntax tree in go/ast field order (ast.Walk and
// ast.Inspect).
#pragma once

#include <functional>
#include <type_traits>

#include "gomodel/ast/node.h"

namespace quarlo::gomodel::ast {

// ChildFunc receives one child of a node together with the caller's context.
using ChildFunc = void (*)(void* context, const Node* child);

// ForEachChild calls visit for every non-nil child of node in field order,
// as ast.Walk visits them (File.Comments and File.Imports are not children).
void ForEachChild(const Node* node, ChildFunc visit, void* context);

// ForEachChildOf calls f(child) for every non-nil child of node.
template <typename F>
void ForEachChildOf(const Node* node, F&& f) {
  using Fn = std::remove_reference_t<F>;
  ForEachChild(
      node, [](void* context, const Node* child) { (*static_cast<Fn*>(context))(child); },
      const_cast<void*>(static_cast<const void*>(&f)));
}

// Visitor is the visitor of Walk (ast.Visitor).
class Visitor {
 public:
  virtual ~Visitor() = default;
  // Visit is called with each node, and with nullptr after a node's children.
  // The visitor it returns walks the node's children; nullptr skips them and
  // the nullptr call.
  virtual Visitor* Visit(const Node* node) = 0;
};

// Walk traverses the tree under node depth-first: it calls v->Visit(node);
// unless that returns nullptr, it walks every non-nil child with the returned
// visitor and then calls that visitor's Visit(nullptr).
void Walk(Visitor* v, const Node* node);

// Inspect traverses the tree under node depth-first: f(node), then, if f
// returned true, each non-nil child in turn and finally f(nullptr).
void Inspect(const Node* node, const std::function<bool(const Node*)>& f);

// Preorder calls f for every node of the tree under node, parents before
// children, without the nullptr calls of Inspect.
void Preorder(const Node* node, const std::function<void(const Node*)>& f);

}  // namespace quarlo::gomodel::ast
