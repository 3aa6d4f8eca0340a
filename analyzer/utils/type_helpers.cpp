/*
 * Answers type questions for the rules. IsBasicTypeOf resolves an identifier to its object,
 * expands the object's type down to the basic types behind it, and compares their flag sets
 * exactly. NewTypeSet turns a type into terms plus an empty marker, which TypeSet's CoreType and
 * All then read.
 */
#include "analyzer/utils/type_helpers.h"

#include <unordered_set>

#include "gomodel/types/basic.h"
#include "gomodel/types/composite.h"
#include "gomodel/types/info.h"
#include "gomodel/types/interface.h"
#include "gomodel/types/named.h"
#include "gomodel/types/predicates.h"

namespace quarlo::utils {
namespace {

namespace types = gomodel::types;

// basicTypesBehind lists the basic types that t stands for. An explicit
// stack and a visited set keep constraints that embed each other (possible
// in erroneous code) from looping.
std::vector<const types::Basic*> basicTypesBehind(const types::Type* t) {
  std::vector<const types::Basic*> found;
  std::vector<const types::Type*> stack{t};
  std::unordered_set<const types::Type*> seen;
  while (!stack.empty()) {
    const types::Type* cur = stack.back();
    stack.pop_back();
    // A type met twice, such as a constraint embedded along two paths, is expanded only once, and
    // a null link is skipped.
    if (cur == nullptr || !seen.insert(cur).second) continue;
    switch (cur->kind()) {
      case types::TypeKind::Basic:
        found.push_back(types::As<types::Basic>(cur));
        break;
      case types::TypeKind::Named:
        stack.push_back(cur->Underlying());
        break;
      case types::TypeKind::Alias:
        stack.push_back(types::As<types::Alias>(cur)->Rhs());
        break;
      case types::TypeKind::TypeParam:
        stack.push_back(types::As<types::TypeParam>(cur)->Constraint());
        break;
      case types::TypeKind::Interface: {
        const auto* iface = types::As<types::Interface>(cur);
        // Pushing in reverse makes the stack pop the elements in the order they are written, so
        // found follows that order.
        for (int i = iface->NumEmbeddeds() - 1; i >= 0; --i)
          stack.push_back(iface->EmbeddedType(i));
        break;
      }
      case types::TypeKind::Union: {
        const auto* u = types::As<types::Union>(cur);
        for (int i = u->Len() - 1; i >= 0; --i) stack.push_back(u->Term(i).Type);
        break;
      }
      // Other kinds, such as structs, slices, maps and pointers, add nothing, so the []byte of
      // ~string | ~[]byte contributes no byte.
      default:
        break;
    }
  }
  return found;
}

}  // namespace

bool IsBasicTypeOf(const gomodel::ast::Ident* identToCheck, const analysis::RuleContext& ctx,
                   uint8_t baseTypeInfo) {
  if (identToCheck == nullptr || ctx.TypesInfo == nullptr) return false;
  const types::Object* obj = ctx.TypesInfo->ObjectOf(identToCheck);
  if (obj == nullptr) return false;
  for (const types::Basic* basic : basicTypesBehind(obj->Type())) {
    // Equality, not a subset test: byte's flags hold both integer and unsigned, so the plain
    // integer set does not match it.
    if (basic->Info() == baseTypeInfo) return true;
  }
  return false;
}

TypeSet NewTypeSet(const types::Type* typ) {
  if (typ == nullptr || !types::IsValid(typ)) return {};
  const types::Type* under = typ->Underlying();
  if (under == nullptr || !types::IsValid(under)) return {};
  const auto* iface = types::As<types::Interface>(under);
  // A non-interface becomes a single term of typ itself, not of its underlying type, and without a
  // tilde.
  if (iface == nullptr) return TypeSet{{types::Term{false, typ}}, false};
  const types::TypeSet& set = iface->TypeSet();
  if (set.AllTypes) return {};
  // Terms empty while AllTypes is false is the only case recorded as a known empty set.
  if (set.Terms.empty()) return TypeSet{{}, true};
  TypeSet result;
  for (const types::Term& term : set.Terms) {
    // A term standing for every type has no place among restricting terms;
    // such a set is not one this model can describe.
    if (term.Type == nullptr) return {};
    result.Terms.push_back(term);
  }
  return result;
}

const types::Type* TypeSet::CoreType() const {
  if (Terms.empty() || Terms.front().Type == nullptr) return nullptr;
  // The first term's underlying type seeds the candidate; each later term must have an identical
  // underlying type or be a channel with the same element type.
  const types::Type* core = Terms.front().Type->Underlying();
  for (size_t i = 1; i < Terms.size(); ++i) {
    const types::Type* under = Terms[i].Type == nullptr ? nullptr : Terms[i].Type->Underlying();
    if (core == nullptr || under == nullptr) return nullptr;
    if (types::Identical(core, under)) continue;
    const auto* coreChan = types::As<types::Chan>(core);
    const auto* termChan = types::As<types::Chan>(under);
    if (coreChan == nullptr || termChan == nullptr ||
        !types::Identical(coreChan->Elem(), termChan->Elem())) {
      return nullptr;
    }
    // A bidirectional candidate takes the direction of a directed term, so chan int | <-chan int
    // narrows to <-chan int, while chan<- int | <-chan int fails on opposite directions; a
    // bidirectional term leaves a directed candidate as it is.
    if (coreChan->Dir() == types::SendRecv) {
      core = termChan;
    } else if (termChan->Dir() != types::SendRecv && termChan->Dir() != coreChan->Dir()) {
      return nullptr;
    }
  }
  return core;
}

bool TypeSet::All(const std::function<bool(const types::Type*)>& fn) const {
  // A set without terms never satisfies All, even though no term fails.
  if (Terms.empty()) return false;
  for (const types::Term& term : Terms) {
    if (!fn(term.Type)) return false;
  }
  return true;
}

}  // namespace quarlo::utils
