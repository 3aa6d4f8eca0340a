#include "analyzer/utils/nodes_equal.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "gomodel/ast/schema.h"
#include "gomodel/types/info.h"
#include "gomodel/types/object.h"
#include "gomodel/types/predicates.h"

namespace quarlo::utils {
namespace {

namespace ast = gomodel::ast;
namespace types = gomodel::types;

using NodePair = std::pair<const ast::Node*, const ast::Node*>;

// comparison walks two trees in lockstep. Pairs still to be compared wait on
// an explicit stack, because generated code nests far deeper than the thread
// stack allows.
class comparison {
 public:
  explicit comparison(const IdentPredicate& identical) : identical_(identical) {}

  bool run(const ast::Node* x, const ast::Node* y) {
    pending_.emplace_back(x, y);
    while (!pending_.empty()) {
      auto [a, b] = pending_.back();
      pending_.pop_back();
      if (!equalNodes(a, b)) return false;
    }
    return true;
  }

 private:
  // equalNodes decides what can be decided about a and b without their
  // children and leaves the children on the stack.
  bool equalNodes(const ast::Node* a, const ast::Node* b) {
    if (a == nullptr || b == nullptr) return a == b;
    if (a->kind() != b->kind()) return false;
    if (const auto* x = ast::As<ast::Ident>(a)) return identical_(*x, *ast::As<ast::Ident>(b));
    // The texts of comments never matter, only whether a slot holds one.
    if (a->kind() == ast::NodeKind::CommentGroup) return true;
    // Fields are taken last to first so that the children come off the
    // stack in field order: the first difference in source order ends the
    // comparison.
    std::span<const ast::FieldInfo> fields = ast::KindInfoOf(a->kind()).Fields;
    for (auto field = fields.rbegin(); field != fields.rend(); ++field) {
      if (!equalField(*field, field->Get(a), field->Get(b))) return false;
    }
    return true;
  }

  bool equalField(const ast::FieldInfo& field, const ast::FieldValue& a, const ast::FieldValue& b) {
    switch (field.Class) {
      case ast::FieldClass::BoolFlag:
      case ast::FieldClass::IntValue:
        return a.Int == b.Int;
      case ast::FieldClass::Text:
        return a.Text == b.Text;
      case ast::FieldClass::Position:
        return gomodel::token::IsValid(a.Int) == gomodel::token::IsValid(b.Int);
      case ast::FieldClass::CommentGroup:
        return (a.Child == nullptr) == (b.Child == nullptr);
      case ast::FieldClass::PolymorphicChild:
      case ast::FieldClass::TypedChild:
        if (a.Child == nullptr || b.Child == nullptr) return a.Child == b.Child;
        pending_.emplace_back(a.Child, b.Child);
        return true;
      case ast::FieldClass::List:
        if (!a.ListPresent || !b.ListPresent) return a.ListPresent == b.ListPresent;
        if (a.List.size() != b.List.size()) return false;
        for (size_t i = a.List.size(); i-- > 0;) pending_.emplace_back(a.List[i], b.List[i]);
        return true;
    }
    throw std::logic_error("tree equality: field " + std::string(field.Name) +
                           " has no known class");
  }

  const IdentPredicate& identical_;
  std::vector<NodePair> pending_;
};

const types::Object* objectOf(const types::Info* info, const ast::Ident& id) {
  return info == nullptr ? nullptr : info->ObjectOf(&id);
}

}  // namespace

bool EqualInternal(const ast::Node* x, const ast::Node* y, const IdentPredicate& identical) {
  if (x == nullptr || y == nullptr) return x == y;
  return comparison(identical).run(x, y);
}

bool NodesEqual(const ast::Node* a, const ast::Node* b, const types::Info* info) {
  return EqualInternal(a, b, [info](const ast::Ident& x, const ast::Ident& y) {
    const types::Object* ox = objectOf(info, x);
    const types::Object* oy = objectOf(info, y);
    if (ox == nullptr || oy == nullptr) return false;
    return ox->Name() == oy->Name() && types::Identical(ox->Type(), oy->Type());
  });
}

bool NodesEqualConsiderSameObject(const ast::Node* a, const ast::Node* b, const types::Info* info) {
  return EqualInternal(a, b, [info](const ast::Ident& x, const ast::Ident& y) {
    const types::Object* ox = objectOf(info, x);
    return ox != nullptr && ox == objectOf(info, y);
  });
}

}  // namespace quarlo::utils
