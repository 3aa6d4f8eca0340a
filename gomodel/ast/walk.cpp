#include "gomodel/ast/walk.h"

namespace quarlo::gomodel::ast {
namespace {

class inspector final : public Visitor {
 public:
  explicit inspector(const std::function<bool(const Node*)>& f) : f_(f) {}
  Visitor* Visit(const Node* node) override { return f_(node) ? this : nullptr; }

 private:
  const std::function<bool(const Node*)>& f_;
};

void preorder(const Node* node, const std::function<void(const Node*)>& f) {
  f(node);
  ForEachChildOf(node, [&f](const Node* child) { preorder(child, f); });
}

}  // namespace

void Walk(Visitor* v, const Node* node) {
  Visitor* w = v->Visit(node);
  if (w == nullptr) return;
  ForEachChildOf(node, [w](const Node* child) { Walk(w, child); });
  w->Visit(nullptr);
}

void Inspect(const Node* node, const std::function<bool(const Node*)>& f) {
  if (node == nullptr) return;
  inspector v(f);
  Walk(&v, node);
}

void Preorder(const Node* node, const std::function<void(const Node*)>& f) {
  if (node != nullptr) preorder(node, f);
}

}  // namespace quarlo::gomodel::ast
