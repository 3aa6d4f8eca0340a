#include "gomodel/ast/walk.h"

#include <vector>

namespace quarlo::gomodel::ast {
namespace {

// The walks keep their own stack rather than recursing: trees can be far
// deeper than a thread's stack allows (a long chain of binary operators in
// generated code nests once per operand).

// frame is one node whose children are being walked: they are children[begin,
// end) of the walk's shared child list, next is the one to visit next.
struct frame {
  Visitor* visitor;
  size_t begin;
  size_t next;
  size_t end;
};

void appendChildren(const Node* node, std::vector<const Node*>& children) {
  ForEachChildOf(node, [&children](const Node* child) { children.push_back(child); });
}

class inspector final : public Visitor {
 public:
  explicit inspector(const std::function<bool(const Node*)>& f) : f_(f) {}
  Visitor* Visit(const Node* node) override { return f_(node) ? this : nullptr; }

 private:
  const std::function<bool(const Node*)>& f_;
};

class preorder final : public Visitor {
 public:
  explicit preorder(const std::function<void(const Node*)>& f) : f_(f) {}
  Visitor* Visit(const Node* node) override {
    if (node != nullptr) f_(node);
    return this;
  }

 private:
  const std::function<void(const Node*)>& f_;
};

}  // namespace

void Walk(Visitor* v, const Node* node) {
  Visitor* w = v->Visit(node);
  if (w == nullptr) return;
  std::vector<const Node*> children;
  std::vector<frame> stack;
  appendChildren(node, children);
  stack.push_back({w, 0, 0, children.size()});
  while (!stack.empty()) {
    frame& top = stack.back();
    if (top.next == top.end) {
      Visitor* done = top.visitor;
      children.resize(top.begin);
      stack.pop_back();
      done->Visit(nullptr);
      continue;
    }
    const Node* child = children[top.next++];
    Visitor* cw = top.visitor->Visit(child);
    if (cw == nullptr) continue;
    size_t begin = children.size();
    appendChildren(child, children);
    stack.push_back({cw, begin, begin, children.size()});
  }
}

void Inspect(const Node* node, const std::function<bool(const Node*)>& f) {
  if (node == nullptr) return;
  inspector v(f);
  Walk(&v, node);
}

void Preorder(const Node* node, const std::function<void(const Node*)>& f) {
  if (node == nullptr) return;
  preorder v(f);
  Walk(&v, node);
}

}  // namespace quarlo::gomodel::ast
