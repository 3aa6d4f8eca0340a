#include "analyzer/utils/modified_between.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "analyzer/analysis/context.h"
#include "analyzer/utils/function_type.h"
#include "gomodel/types/composite.h"
#include "gomodel/types/info.h"
#include "gomodel/types/interface.h"
#include "gomodel/types/named.h"
#include "gomodel/types/object.h"
#include "gomodel/types/signature.h"

namespace quarlo::utils {
namespace {

namespace ast = gomodel::ast;
namespace types = gomodel::types;

// dottedName joins the names of every identifier under sel, in source order,
// with dots: a.b.c for a.b.c, a.i.f for a[i].f.
std::string dottedName(const ast::SelectorExpr& sel) {
  std::string name;
  ast::Preorder(&sel, [&name](const ast::Node* n) {
    const auto* id = ast::As<ast::Ident>(n);
    if (id == nullptr) return;
    if (!name.empty()) name += '.';
    name += id->Name;
  });
  return name;
}

// target is what an expression reads: the objects of its identifiers and
// selections, and the names and dotted selector names written in it.
struct target {
  std::unordered_set<const types::Object*> objects;
  std::unordered_set<std::string> names;

  target(const ast::Expr& expr, const types::Info* info) {
    ast::Preorder(&expr, [this, info](const ast::Node* n) {
      if (const auto* id = ast::As<ast::Ident>(n)) {
        names.emplace(id->Name);
        if (info == nullptr) return;
        if (const types::Object* obj = info->ObjectOf(id)) objects.insert(obj);
      } else if (const auto* sel = ast::As<ast::SelectorExpr>(n)) {
        names.insert(dottedName(*sel));
        if (info == nullptr) return;
        if (auto it = info->Selections.find(sel); it != info->Selections.end()) {
          objects.insert(it->second->Obj());
        }
      }
    });
  }
};

bool isPointer(const types::Type* t) {
  return t != nullptr && types::Is<types::Pointer>(t->Underlying());
}

bool isInterface(const types::Type* t) {
  return t != nullptr && types::Is<types::Interface>(t->Underlying());
}

// scan decides single nodes of a span against one target.
class scan {
 public:
  scan(const target& t, const types::Info* info, unsigned options)
      : target_(t), info_(info), options_(options) {}

  bool isModifyingNode(const ast::Node& n) const {
    if (const auto* inc = ast::As<ast::IncDecStmt>(&n)) return isModifyingExpr(inc->X);
    if (const auto* assign = ast::As<ast::AssignStmt>(&n)) {
      for (const ast::Expr* lhs : assign->Lhs) {
        if (isModifyingExpr(lhs)) return true;
      }
      return false;
    }
    if (const auto* unary = ast::As<ast::UnaryExpr>(&n)) {
      return unary->Op == gomodel::token::Token::ARROW && has(ChannelReceive);
    }
    if (const auto* call = ast::As<ast::CallExpr>(&n)) {
      return isModifyingCall(*call) || argsMayBeModified(*call, nullptr);
    }
    return false;
  }

 private:
  bool has(unsigned option) const { return (options_ & option) != 0; }

  const types::Object* objectOf(const ast::Ident& id) const {
    return info_ == nullptr ? nullptr : info_->ObjectOf(&id);
  }

  bool readByTarget(const ast::SelectorExpr& sel) const {
    return target_.names.contains(dottedName(sel));
  }

  // isModifyingCall applies the options that make a call a modification.
  bool isModifyingCall(const ast::CallExpr& call) const {
    if (has(FunctionValueArgument)) {
      for (const ast::Expr* arg : call.Args) {
        const auto* id = ast::As<ast::Ident>(arg);
        if (id != nullptr && HasFunctionType(objectOf(*id))) return true;
      }
    }
    if (has(PlainFunctionCall)) {
      const auto* id = ast::As<ast::Ident>(call.Fun);
      if (id != nullptr && HasFunctionType(objectOf(*id))) return true;
    }
    if (const auto* method = ast::As<ast::SelectorExpr>(call.Fun)) {
      const auto* receiverSel = ast::As<ast::SelectorExpr>(method->X);
      bool receiverReadByTarget = receiverSel != nullptr && readByTarget(*receiverSel);
      if (has(MethodCallOnTarget) && !receiverReadByTarget && isModifyingExpr(method->X)) {
        return true;
      }
      if (has(MethodCallOnTargetSelector) && receiverReadByTarget) return true;
      if (has(LockOrWaitCall) && (method->Sel->Name == "Lock" || method->Sel->Name == "Wait")) {
        return true;
      }
    }
    if (has(TargetAsArgument)) {
      for (const ast::Expr* arg : call.Args) {
        if (isModifyingExpr(arg)) return true;
      }
    }
    return false;
  }

  // argsMayBeModified reports whether call hands a modifying argument to a
  // pointer parameter, or a pointer one to an interface parameter. With a
  // pending list, the arguments are left there for the caller to decide
  // instead of being decided here.
  bool argsMayBeModified(const ast::CallExpr& call, std::vector<const ast::Expr*>* pending) const {
    if (info_ == nullptr) return false;
    const auto* sig = types::As<types::Signature>(info_->TypeOf(call.Fun));
    if (sig == nullptr) return false;
    // A variadic parameter is a slice, so nothing passed through it counts.
    int params = sig->Params()->Len();
    for (int i = 0; i < static_cast<int>(call.Args.size()) && i < params; ++i) {
      const ast::Expr* arg = call.Args[i];
      const types::Type* argType = info_->TypeOf(arg);
      if (argType == nullptr) break;
      const types::Type* paramType = sig->Params()->At(i)->Type();
      if (!isPointer(paramType) && !(isInterface(paramType) && isPointer(argType))) continue;
      if (pending != nullptr) {
        pending->push_back(arg);
      } else if (isModifyingExpr(arg)) {
        return true;
      }
    }
    return false;
  }

  // isModifyingExpr reports whether expr denotes, or leads to, something the
  // target reads. Calls nest arbitrarily deep in arguments, so the
  // expressions still to decide wait on a list.
  bool isModifyingExpr(const ast::Expr* root) const {
    std::vector<const ast::Expr*> pending{root};
    while (!pending.empty()) {
      const ast::Expr* expr = pending.back();
      pending.pop_back();
      if (expr == nullptr) continue;
      switch (expr->kind()) {
        case ast::NodeKind::Ident: {
          const types::Object* obj = objectOf(*ast::As<ast::Ident>(expr));
          if (obj != nullptr && target_.objects.contains(obj)) return true;
          break;
        }
        case ast::NodeKind::IndexExpr:
          pending.push_back(ast::As<ast::IndexExpr>(expr)->X);
          break;
        case ast::NodeKind::ParenExpr:
          pending.push_back(ast::As<ast::ParenExpr>(expr)->X);
          break;
        case ast::NodeKind::StarExpr:
          pending.push_back(ast::As<ast::StarExpr>(expr)->X);
          break;
        case ast::NodeKind::UnaryExpr:
          pending.push_back(ast::As<ast::UnaryExpr>(expr)->X);
          break;
        case ast::NodeKind::SelectorExpr: {
          const auto* sel = ast::As<ast::SelectorExpr>(expr);
          if (readByTarget(*sel)) return true;
          if (has(FieldOfTarget)) pending.push_back(sel->X);
          break;
        }
        case ast::NodeKind::CallExpr: {
          const auto* call = ast::As<ast::CallExpr>(expr);
          // A parenthesised callee is a conversion such as (*T)(p): the
          // result is the operand.
          if (ast::Is<ast::ParenExpr>(call->Fun)) {
            if (!call->Args.empty()) pending.push_back(call->Args[0]);
          } else {
            argsMayBeModified(*call, &pending);
          }
          break;
        }
        default:
          break;
      }
    }
    return false;
  }

  const target& target_;
  const types::Info* info_;
  unsigned options_;
};

// enclosingFile is the File node above n in ctx's parent map, or nullptr.
const ast::File* enclosingFile(const ast::Node& n, const analysis::RuleContext& ctx) {
  for (const ast::Node* up = ctx.Parent(n); up != nullptr; up = ctx.Parent(*up)) {
    if (const auto* file = ast::As<ast::File>(up)) return file;
  }
  return nullptr;
}

}  // namespace

void InspectNodesBetween(const ast::Node& start, const ast::Node& end,
                         const analysis::RuleContext& ctx,
                         const std::function<bool(const ast::Node&)>& fn) {
  const ast::File* file = enclosingFile(start, ctx);
  if (file == nullptr) return;
  gomodel::token::Pos from = start.Pos();
  gomodel::token::Pos to = end.End();
  ast::Inspect(file, [&](const ast::Node* n) {
    if (n == nullptr) return false;
    if (n->Pos() >= from && n->End() <= to) return fn(*n);
    return n->Pos() <= to && n->End() >= from;
  });
}

bool IsModifiedBetween(const ast::Expr& expr, const ast::Node& start, const ast::Node& end,
                       const analysis::RuleContext& ctx, unsigned options) {
  target t(expr, ctx.TypesInfo);
  scan s(t, ctx.TypesInfo, options);
  bool modified = false;
  InspectNodesBetween(start, end, ctx, [&](const ast::Node& n) {
    if (!s.isModifyingNode(n)) return true;
    modified = true;
    return false;
  });
  return modified;
}

}  // namespace quarlo::utils
