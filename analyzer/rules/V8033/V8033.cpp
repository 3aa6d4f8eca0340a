/*
 * Finds a likely typo in one of several statements of a function that share a shape, by comparing
 * how often each identifier occurs in them. Each statement is reduced to a base form (node kinds
 * with operator, key and slice suffixes, but no identifier names), an abstract form (identifiers,
 * selectors and value calls collapsed to "Member") and a concrete form (identifiers numbered by
 * first appearance). addList files statements, and runs of adjacent statements, under their
 * abstract text for each nesting level. Run then splits each group into two clusters by concrete
 * form, and analysePair looks for an identifier in the deviating statement that should be another
 * one. Findings build up in results across the functions of a file, and reportResults issues them
 * once the whole file has been visited.
 */
#include "analyzer/rules/V8033/V8033.h"

#include "analyzer/rules/V8033/names_ratio.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "analyzer/analysis/afterNodeVisit.h"
#include "analyzer/analysis/warning_builder.h"
#include "analyzer/utils/name_parts.h"
#include "analyzer/utils/node_positions.h"
#include "analyzer/utils/node_text.h"
#include "analyzer/utils/nodes_equal.h"
#include "analyzer/utils/test_file.h"
#include "analyzer/utils/tree_search.h"
#include "gomodel/ast/schema.h"
#include "gomodel/ast/walk.h"
#include "gomodel/strconv/quote.h"
#include "gomodel/token/token.h"
#include "gomodel/types/composite.h"
#include "gomodel/types/info.h"
#include "gomodel/types/lookup.h"
#include "gomodel/types/object.h"
#include "gomodel/types/package.h"
#include "gomodel/types/predicates.h"
#include "gomodel/types/scope.h"

namespace quarlo::rules {

namespace ast = gomodel::ast;
namespace types = gomodel::types;
using gomodel::token::Token;
using typos::simpleAstNode;

namespace {

constexpr unsigned kCwe = 670;
// The message, around the corrected text and the text as written.
constexpr std::string_view kMessageStart =
    "Two similar code fragments were found. The second fragment may contain a typo: the ";
// reportResults joins these pieces as start, quoted corrected text, middle, quoted written text,
// end. For example, target p.x and candidate y yield: the "p.y" variable should be used instead of
// the "p.x".
constexpr std::string_view kMessageMiddle = " variable should be used instead of the ";
constexpr std::string_view kMessageEnd = ".";

// A group of compound statements whose mean identifier count reaches this
// needs no check that it stands apart in its block.
constexpr int kMeanWithoutConstraints = 10;

// Only nested ParenExpr nodes are unwrapped, so ((a)) and a give the same node; a node that is not
// an expression yields nullptr.
const ast::Expr* skipParens(const ast::Node* n) {
  const auto* e = ast::As<ast::Expr>(n);
  while (const auto* p = ast::As<ast::ParenExpr>(e)) e = p->X;
  return e;
}

}  // namespace

namespace typos {

// getIdentOfExpr returns the identifier that names e: itself, the selected
// name, the function of a call, the indexed operand; nullptr for others.
const ast::Ident* getIdentOfExpr(const ast::Node* e) {
  // The walk goes through calls and index expressions to their operand, and through selectors to
  // the selected name. For example, a.b(c)[i] goes IndexExpr, then CallExpr a.b(c), then
  // SelectorExpr, and returns b.
  while (e != nullptr) {
    if (const auto* id = ast::As<ast::Ident>(e)) return id;
    if (const auto* p = ast::As<ast::ParenExpr>(e)) {
      e = p->X;
    } else if (const auto* s = ast::As<ast::SelectorExpr>(e)) {
      return s->Sel;
    } else if (const auto* c = ast::As<ast::CallExpr>(e)) {
      e = c->Fun;
    } else if (const auto* i = ast::As<ast::IndexExpr>(e)) {
      e = i->X;
    } else {
      return nullptr;
    }
  }
  return nullptr;
}

// normolizeType is the underlying type of t with every pointer level
// removed; nullptr for nullptr.
const types::Type* normolizeType(const types::Type* t) {
  // Every pointer level is removed, so **T, *T and T all yield T's underlying type. A pointer
  // whose element type is missing yields nullptr.
  if (t == nullptr) return nullptr;
  t = t->Underlying();
  while (const auto* p = types::As<types::Pointer>(t)) {
    if (p->Elem() == nullptr) return nullptr;
    t = p->Elem()->Underlying();
  }
  return t;
}

}  // namespace typos

using typos::getIdentOfExpr;
using typos::normolizeType;

// The base form is built once per node and cached. Dereferences and address-of operators are
// looked through, so *p, &p and p share one form. Nodes are appended to formNodes_ and referred to
// by pointer from the caches and from Childs, so formNodes_ must keep element addresses stable
// until clearFunctionState runs.
const simpleAstNode* similarFragmentsTypoRule::getBaseSimplifiedAstOfNode(const ast::Node* n) {
  if (const auto* star = ast::As<ast::StarExpr>(n)) return getBaseSimplifiedAstOfNode(star->X);
  if (const auto* u = ast::As<ast::UnaryExpr>(n); u != nullptr && u->Op == Token::AND) {
    return getBaseSimplifiedAstOfNode(u->X);
  }
  if (n == nullptr) return nullptr;
  if (auto it = baseSimplifiedAstCashe.find(n); it != baseSimplifiedAstCashe.end()) {
    return it->second;
  }
  simpleAstNode& node = formNodes_.emplace_back();
  node.OriginNode = n;
  // Type begins as the bare kind name. An Ident adds nothing to it, so x = a + b and y = c + d
  // have the same base form.
  node.Type = std::string(ast::KindName(n->kind()));
  ast::ForEachChildOf(n, [&](const ast::Node* child) {
    // Parenthesised children are attached without their ParenExpr, so parentheses leave no trace
    // in the form.
    if (ast::Is<ast::ParenExpr>(child)) child = skipParens(child);
    if (const simpleAstNode* c = getBaseSimplifiedAstOfNode(child)) node.Childs.push_back(c);
  });
  // The key name keeps composite literals apart by field: {X: 1} gives KeyValueExpr_X and {Y: 1}
  // gives KeyValueExpr_Y.
  if (const auto* kv = ast::As<ast::KeyValueExpr>(n)) {
    if (const ast::Ident* id = getIdentOfExpr(kv->Key)) node.Type += "_" + std::string(id->Name);
  } else if (const auto* sl = ast::As<ast::SliceExpr>(n)) {
    // The suffix records which bounds are present: s[a:b] gives _HL, s[a:] gives _L and s[:b]
    // gives _H.
    if (sl->Low != nullptr && sl->High != nullptr) {
      node.Type += "_HL";
    } else if (sl->Low != nullptr) {
      node.Type += "_L";
    } else if (sl->High != nullptr) {
      node.Type += "_H";
    }
  } else if (const auto* b = ast::As<ast::BinaryExpr>(n)) {
    typos::binaryOperatorForm form = typos::binaryFormOf(b->Op);
    // For operators whose form is marked ordered, the two operands are placed in an order that
    // depends only on their hashes, and then swapped again when the form says reverse. This order
    // also drives the preorder positions that analysePair compares.
    if (form.isOrdered && node.Childs.size() == 2) {
      if (typos::hashOrderSwaps(node.Childs[0]->Hashe, node.Childs[1]->Hashe)) {
        std::swap(node.Childs[0], node.Childs[1]);
      }
      if (form.reverse) std::swap(node.Childs[0], node.Childs[1]);
    }
    node.Type += form.suffix;
  } else if (const auto* a = ast::As<ast::AssignStmt>(n)) {
    // := is folded into =, so x := f() and x = f() share one form.
    Token tok = a->Tok == Token::DEFINE ? Token::ASSIGN : a->Tok;
    node.Type += "_" + gomodel::token::String(tok);
  }
  // The hash is the Type string's hash XORed with the children's hashes. XOR does not depend on
  // order, so swapping the operands above leaves the hash unchanged.
  node.Hashe = typos::getStrHashe(node.Type);
  for (const simpleAstNode* c : node.Childs) node.Hashe ^= c->Hashe;
  baseSimplifiedAstCashe.emplace(n, &node);
  return &node;
}

// The abstract form is cached by base node. Identifiers, selectors, and calls that are not
// themselves the statement become "Member" leaves with no children. A Member that follows another
// Member among the same children is dropped, so f(a, b) and g(x) compare as equal.
const typos::abstractSimpleAstNode* similarFragmentsTypoRule::toAbstractSimplifiedAstOfNode(
    const simpleAstNode* base, const analysis::RuleContext& ctx) {
  if (auto it = abstractSimplifiedAstCashe.find(base); it != abstractSimplifiedAstCashe.end()) {
    return it->second;
  }
  simpleAstNode& node = formNodes_.emplace_back();
  node.OriginNode = base->OriginNode;
  node.Type = base->Type;
  const ast::Node* origin = base->OriginNode;
  bool member = ast::Is<ast::Ident>(origin) || ast::Is<ast::SelectorExpr>(origin);
  if (ast::Is<ast::CallExpr>(origin)) {
    const ast::Node* parent = ctx.Parent(*origin);
    member = !ast::Is<ast::Stmt>(parent);
  }
  if (member) {
    node.Type = "Member";
  } else {
    for (const simpleAstNode* child : base->Childs) {
      const simpleAstNode* c = toAbstractSimplifiedAstOfNode(child, ctx);
      if (c->Type == "Member" && !node.Childs.empty() && node.Childs.back()->Type == "Member") {
        continue;
      }
      node.Childs.push_back(c);
    }
  }
  abstractSimplifiedAstCashe.emplace(base, &node);
  return &node;
}

// The concrete form is not cached, and every call appends a full copy to formNodes_. Identifiers
// are numbered by name in preorder: a = a + b gives Ident_0 = Ident_0 + Ident_1, while x = y + y
// gives Ident_0 = Ident_1 + Ident_1.
const typos::concreteSimpleAstNode* similarFragmentsTypoRule::toConcreteSimplifiedAstOfNode(
    const simpleAstNode* base) {
  std::vector<std::string_view> names;
  auto copy = [&](auto& self, const simpleAstNode* from) -> const simpleAstNode* {
    simpleAstNode& node = formNodes_.emplace_back();
    node.OriginNode = from->OriginNode;
    node.Type = from->Type;
    node.Hashe = from->Hashe;
    if (const auto* id = ast::As<ast::Ident>(from->OriginNode)) {
      auto at = std::find(names.begin(), names.end(), id->Name);
      if (at == names.end()) at = names.insert(names.end(), id->Name);
      node.Type = "Ident_" + std::to_string(at - names.begin());
    }
    for (const simpleAstNode* c : from->Childs) node.Childs.push_back(self(self, c));
    return &node;
  };
  return copy(copy, base);
}

// The JSON text is computed once per form node. Callers compare these texts and use them as map
// keys.
const std::string& similarFragmentsTypoRule::jsonOf(const simpleAstNode* form) {
  auto it = jsonAstCashe.find(form);
  if (it == jsonAstCashe.end()) {
    it = jsonAstCashe.emplace(form, typos::toJsonSimplifiedAst(*form)).first;
  }
  return it->second;
}

// This text is the grouping key in simplifiedJsonAstsOfStmts and the key used to look a
// statement's form up in occurrenceKept.
const std::string& similarFragmentsTypoRule::abstractTextOf(const ast::Node* stmt,
                                                            const analysis::RuleContext& ctx) {
  return jsonOf(toAbstractSimplifiedAstOfNode(getBaseSimplifiedAstOfNode(stmt), ctx));
}

// Every cache is keyed by pointers to AST nodes or to form nodes, and formNodes_ and
// syntheticBlocks_ own the nodes those pointers reach, so all of them are reset together. results
// is left untouched, because it gathers findings for the whole file.
void similarFragmentsTypoRule::clearFunctionState() {
  simplifiedJsonAstsOfStmts.clear();
  baseSimplifiedAstCashe.clear();
  abstractSimplifiedAstCashe.clear();
  jsonAstCashe.clear();
  formNodes_.clear();
  runTexts_.clear();
  syntheticBlocks_ = gomodel::arena::Arena();
}

namespace typos {

// identStats is the identifier statistics of one statement: each
// representative with its occurrences, in the order first met.
struct identEntry {
  // rep is the first occurrence met in preorder, and occurrences includes rep itself.
  const ast::Ident* rep = nullptr;
  std::vector<const ast::Ident*> occurrences;
};
using identStats = std::vector<identEntry>;

// candidateWorld is what the occurrences of a candidate in the deviating
// statement say about where it lives.
struct candidateWorld {
  // ownerTypes holds the types of the expressions that qualify the candidate's occurrences, scopes
  // holds the scopes of the local variables it names, and global is set once any unqualified
  // occurrence is not a local variable.
  std::vector<const types::Type*> ownerTypes;
  std::vector<const types::Scope*> scopes;
  bool global = false;
};

}  // namespace typos

using typos::candidateWorld;
using typos::identEntry;
using typos::identStats;

// typoAnalysis runs the analysis of one function declaration.
class typoAnalysis {
 public:
  // One instance serves one function declaration. Its stats_ and preorders_ caches live only for
  // that run, while the groups and findings it produces are written into rule_.
  typoAnalysis(similarFragmentsTypoRule& rule, analysis::RuleContext& ctx)
      : rule_(rule), ctx_(ctx), info_(ctx.TypesInfo) {}

  void Run(const ast::FuncDecl& decl);

 private:
  using stmtList = std::vector<const ast::Stmt*>;

  void collectSimilarStmtsGroups(const ast::BlockStmt& body);
  void addList(const ast::Node& owner, const ast::List<ast::Stmt>& list);
  void clusterGroupIntoCorrectAndIncorrectStmts(const stmtList& group,
                                                std::vector<std::pair<stmtList, stmtList>>& out);
  const identStats& statsOf(const ast::Stmt* s);
  bool checkConstraintsOfGroupWithSimpleStmts(const stmtList& group);
  std::vector<warningInfo> analysePair(const ast::Stmt* s1, const ast::Stmt* s2, int R, int Q);
  bool occurrenceKept(const ast::Ident* o, const ast::Ident* t, const ast::Ident* u,
                      const ast::Stmt* D, const ast::Stmt* E, const candidateWorld& world);
  std::vector<const ast::Ident*> filterOccurrences(const identEntry& t, const identEntry& u,
                                                   const ast::Stmt* D, const ast::Stmt* E);
  void deduplicate(const std::vector<warningInfo>& found);

  // Positions of a statement's base form.
  const std::vector<const ast::Node*>& preorderOf(const ast::Stmt* s);
  std::vector<int> positionsOf(const ast::Ident* id, const ast::Stmt* s);
  const ast::Node* parentOf(const ast::Node* n) const { return ctx_.Parent(*n); }
  const ast::Expr* getIdentOwner(const ast::Ident* occ) const;
  const ast::Expr* getOwner(const ast::Expr* e) const;
  bool identsEqual(const ast::Node* a, const ast::Node* b) const {
    return utils::NodesEqual(a, b, info_);
  }
  const types::Object* objectOf(const ast::Ident* id) const {
    return info_ == nullptr ? nullptr : info_->ObjectOf(id);
  }
  const types::Type* typeOf(const ast::Expr* e) const {
    return info_ == nullptr ? nullptr : info_->TypeOf(e);
  }

  similarFragmentsTypoRule& rule_;
  analysis::RuleContext& ctx_;
  const types::Info* info_;
  std::unordered_map<const ast::Stmt*, identStats> stats_;
  std::unordered_map<const ast::Stmt*, std::vector<const ast::Node*>> preorders_;
};

void typoAnalysis::addList(const ast::Node& owner, const ast::List<ast::Stmt>& list) {
  if (list.IsNil() || list.empty()) return;
  int level = utils::NestingLevel(&owner, ctx_);
  auto& byText = rule_.simplifiedJsonAstsOfStmts[level];
  auto flush = [&](size_t from, size_t to) {  // the run [from, to)
    std::string runText;
    for (size_t i = from; i < to; ++i) {
      const std::string& text = rule_.abstractTextOf(list[i], ctx_);
      byText[text].push_back(list[i]);
      if (to - from >= 2) runText += text;
    }
    if (to - from < 2) return;
    const std::string& key = rule_.runTexts_.emplace_back(std::move(runText));
    // The synthetic block and its statement array are allocated in syntheticBlocks_, which lives
    // until the next clearFunctionState.
    auto* block = ast::NewNode<ast::BlockStmt>(rule_.syntheticBlocks_);
    auto** data = rule_.syntheticBlocks_.NewArray<ast::Node*>(to - from);
    for (size_t i = from; i < to; ++i) data[i - from] = list[i];
    block->List = ast::List<ast::Stmt>(data, static_cast<uint32_t>(to - from), true);
    block->Lbrace = list[from]->Pos();
    block->Rbrace = list[to - 1]->End() - 1;  // so that End is the last statement's end
    byText[key].push_back(block);
  };
  size_t start = 0;
  for (size_t i = 1; i < list.size(); ++i) {
    int first = utils::GetLineNumber(list[i], ctx_.Fset);
    int prevLast = utils::GetEndLineNumber(list[i - 1], ctx_.Fset);
    if (first != prevLast && first != prevLast + 1) {
      flush(start, i);
      start = i;
    }
  }
  flush(start, list.size());
}

void typoAnalysis::collectSimilarStmtsGroups(const ast::BlockStmt& body) {
  // Preorder also reaches nested blocks and case clauses, and each list is filed at its own
  // nesting level.
  ast::Preorder(&body, [&](const ast::Node* n) {
    if (const auto* b = ast::As<ast::BlockStmt>(n)) {
      addList(*b, b->List);
    } else if (const auto* c = ast::As<ast::CaseClause>(n)) {
      addList(*c, c->Body);
    }
  });
}

// Every statement must have the same base form as the first, which also keeps operators, keys and
// slice bounds alike. The statements are then split by concrete form into exactly two clusters,
// and a single variant gives nothing. For example, a.x = b.x, a.y = b.y and a.z = b.x give {first
// two: Ident_0.Ident_1 = Ident_2.Ident_1} and {third: ...Ident_2.Ident_3}.
void typoAnalysis::clusterGroupIntoCorrectAndIncorrectStmts(
    const stmtList& group, std::vector<std::pair<stmtList, stmtList>>& out) {
  const std::string& first = rule_.jsonOf(rule_.getBaseSimplifiedAstOfNode(group.front()));
  std::vector<std::pair<std::string, stmtList>> byConcrete;
  for (const ast::Stmt* s : group) {
    const simpleAstNode* base = rule_.getBaseSimplifiedAstOfNode(s);
    if (rule_.jsonOf(base) != first) return;
    std::string text = typos::toJsonSimplifiedAst(*rule_.toConcreteSimplifiedAstOfNode(base));
    auto it = std::find_if(byConcrete.begin(), byConcrete.end(),
                           [&](const auto& entry) { return entry.first == text; });
    if (it == byConcrete.end()) {
      if (byConcrete.size() == 2) return;  // a third variant: no pair of clusters
      byConcrete.emplace_back(std::move(text), stmtList{});
      it = byConcrete.end() - 1;
    }
    it->second.push_back(s);
  }
  if (byConcrete.size() == 2) out.emplace_back(byConcrete[0].second, byConcrete[1].second);
}

// The identifiers of s are grouped in preorder, with identsEqual deciding whether two are the
// same. The results are cached per statement. true and false, package names, type names, and
// identifiers without an object are left out, so with no type information every statement has
// empty stats and nothing can be reported. byName limits the comparisons to entries that share a
// name.
const identStats& typoAnalysis::statsOf(const ast::Stmt* s) {
  auto it = stats_.find(s);
  if (it != stats_.end()) return it->second;
  identStats stats;
  std::unordered_map<std::string_view, std::vector<size_t>> byName;
  ast::Preorder(s, [&](const ast::Node* n) {
    const auto* id = ast::As<ast::Ident>(n);
    if (id == nullptr || id->Name == "true" || id->Name == "false") return;
    const types::Object* obj = objectOf(id);
    if (obj == nullptr || types::Is<types::PkgName>(obj) || types::Is<types::TypeName>(obj)) {
      return;
    }
    std::vector<size_t>& same = byName[id->Name];
    for (size_t i : same) {
      if (identsEqual(stats[i].rep, id)) {
        stats[i].occurrences.push_back(id);
        return;
      }
    }
    same.push_back(stats.size());
    stats.push_back(identEntry{id, {id}});
  });
  return stats_.emplace(s, std::move(stats)).first->second;
}

bool typoAnalysis::checkConstraintsOfGroupWithSimpleStmts(const stmtList& group) {
  // A parentless block whose first statement has a parent is taken to be an addList run, and that
  // statement's parent stands for it.
  auto parentOfStmt = [&](const ast::Stmt* s) -> const ast::Node* {
    if (const auto* b = ast::As<ast::BlockStmt>(s);
        b != nullptr && ctx_.Parent(*s) == nullptr && !b->List.empty()) {
      return ctx_.Parent(*b->List.front());
    }
    return ctx_.Parent(*s);
  };
  const ast::Node* parent = parentOfStmt(group.front());
  if (parent == nullptr) return false;
  int minFirst = utils::GetLineNumber(group.front(), ctx_.Fset);
  int maxLast = utils::GetEndLineNumber(group.front(), ctx_.Fset);
  for (const ast::Stmt* s : group) {
    if (parentOfStmt(s) != parent) return false;
    minFirst = std::min(minFirst, utils::GetLineNumber(s, ctx_.Fset));
    maxLast = std::max(maxLast, utils::GetEndLineNumber(s, ctx_.Fset));
  }
  const ast::List<ast::Stmt>* list = nullptr;
  if (const auto* b = ast::As<ast::BlockStmt>(parent)) {
    list = &b->List;
  } else if (const auto* c = ast::As<ast::CaseClause>(parent)) {
    list = &c->Body;
  } else {
    return false;
  }
  for (const ast::Stmt* other : *list) {
    bool inGroup = std::any_of(group.begin(), group.end(), [&](const ast::Stmt* g) {
      // Statements inside a run's synthetic block count as part of the group.
      return g == other || utils::Contains(g, other);
    });
    if (inGroup) continue;
    int first = utils::GetLineNumber(other, ctx_.Fset);
    int last = utils::GetEndLineNumber(other, ctx_.Fset);
    if (last == minFirst - 1 || first == maxLast + 1) return false;
    if (last > minFirst && first < maxLast) return false;
  }
  return true;
}

// The preorder of the base form is used, not of the AST, so parentheses, dereferences and
// reordered operands line up. Positions therefore compare across statements with one base form.
// Children are pushed in reverse so that the leftmost child is visited first.
const std::vector<const ast::Node*>& typoAnalysis::preorderOf(const ast::Stmt* s) {
  auto it = preorders_.find(s);
  if (it != preorders_.end()) return it->second;
  std::vector<const ast::Node*> order;
  std::vector<const simpleAstNode*> stack{rule_.getBaseSimplifiedAstOfNode(s)};
  while (!stack.empty()) {
    const simpleAstNode* n = stack.back();
    stack.pop_back();
    order.push_back(n->OriginNode);
    for (auto c = n->Childs.rbegin(); c != n->Childs.rend(); ++c) stack.push_back(*c);
  }
  return preorders_.emplace(s, std::move(order)).first->second;
}

// Returns every preorder index of s where an identifier equal to id stands.
std::vector<int> typoAnalysis::positionsOf(const ast::Ident* id, const ast::Stmt* s) {
  std::vector<int> positions;
  const std::vector<const ast::Node*>& order = preorderOf(s);
  for (size_t i = 0; i < order.size(); ++i) {
    if (ast::Is<ast::Ident>(order[i]) && identsEqual(order[i], id)) {
      positions.push_back(static_cast<int>(i));
    }
  }
  return positions;
}

// Calls and index expressions are looked through; a selector yields its operand, and a
// composite-literal key yields the literal's type. For example, a.b(c)[i] yields a.
const ast::Expr* typoAnalysis::getOwner(const ast::Expr* e) const {
  if (const auto* c = ast::As<ast::CallExpr>(e)) return getOwner(c->Fun);
  if (const auto* i = ast::As<ast::IndexExpr>(e)) return getOwner(i->X);
  if (const auto* s = ast::As<ast::SelectorExpr>(e)) return s->X;
  if (e == nullptr) return nullptr;
  const auto* kv = ast::As<ast::KeyValueExpr>(parentOf(e));
  if (kv != nullptr && kv->Key == e) {
    if (const auto* lit = ast::As<ast::CompositeLit>(parentOf(kv))) return lit->Type;
  }
  return nullptr;
}

// Returns what qualifies occ. A key of a composite literal yields the literal type, a call
// argument yields nothing, and otherwise the owner of the parent expression is used. For example,
// in a.b, b yields a, and a yields nothing because its owner is itself.
const ast::Expr* typoAnalysis::getIdentOwner(const ast::Ident* occ) const {
  const ast::Node* parent = parentOf(occ);
  if (const auto* kv = ast::As<ast::KeyValueExpr>(parent); kv != nullptr && kv->Key == occ) {
    const auto* lit = ast::As<ast::CompositeLit>(parentOf(kv));
    return lit == nullptr ? nullptr : lit->Type;
  }
  const auto* call = ast::As<ast::CallExpr>(parent);
  if (call != nullptr && call->Fun != occ) return nullptr;  // an argument
  const auto* expr = ast::As<ast::Expr>(parent);
  if (expr == nullptr) return nullptr;
  const ast::Expr* owner = getOwner(expr);
  return owner == occ ? nullptr : owner;
}

// The occurrence o of target t is dropped when another statement of P's form, outside D and E, has
// t where P has it; when P declares u's name with := or copies between t and u under the same
// owner (or none); or when u could not stand at o. u can stand at o when o's package or owner type
// has a member u of the same kind and type, when the owner's type is one u was seen with, or,
// without an owner, when u is global or a local scope of u encloses o.
bool typoAnalysis::occurrenceKept(const ast::Ident* o, const ast::Ident* t, const ast::Ident* u,
                                  const ast::Stmt* D, const ast::Stmt* E,
                                  const candidateWorld& world) {
  // P is the innermost statement holding o; it may be nested inside D.
  const ast::Stmt* P = utils::UpTo<ast::Stmt>(ctx_.Parents, o);
  if (P == nullptr) return false;
  // The target stands at the same place in another statement of P's form.
  std::vector<int> inP = positionsOf(t, P);
  const std::string& text = rule_.abstractTextOf(P, ctx_);
  for (const auto& [level, byText] : rule_.simplifiedJsonAstsOfStmts) {
    auto it = byText.find(text);
    if (it == byText.end()) continue;
    for (const ast::Stmt* S : it->second) {
      if (utils::Contains(D, S) || utils::Contains(E, S)) continue;
      // Only P's positions of the target can match: look there alone, so
      // that a long group costs one probe per statement.
      const std::vector<const ast::Node*>& order = preorderOf(S);
      for (int p : inP) {
        // Positions are compared by index alone, so the bound check covers statements with the
        // same abstract text but a different base shape.
        if (static_cast<size_t>(p) < order.size() && ast::Is<ast::Ident>(order[p]) &&
            identsEqual(order[p], t)) {
          return false;
        }
      }
    }
  }
  // The statement declares the candidate or copies between the two.
  if (const auto* assign = ast::As<ast::AssignStmt>(P)) {
    for (const ast::Expr* l : assign->Lhs) {
      const ast::Ident* lId = getIdentOfExpr(l);
      if (lId == nullptr) continue;
      if (lId->Name == u->Name && assign->Tok == Token::DEFINE) return false;
      for (const ast::Expr* r : assign->Rhs) {
        const ast::Ident* rId = getIdentOfExpr(r);
        if (rId == nullptr) continue;
        bool copies = (identsEqual(lId, u) && identsEqual(rId, t)) ||
                      (identsEqual(lId, t) && identsEqual(r, u));
        if (!copies) continue;
        const ast::Expr* lo = getOwner(l);
        const ast::Expr* ro = getOwner(r);
        // b = a or x.b = x.a counts as a copy between the two, whereas x.b = y.a does not.
        if ((lo == nullptr && ro == nullptr) ||
            (lo != nullptr && ro != nullptr && identsEqual(lo, ro))) {
          return false;
        }
      }
    }
  }
  // The occurrence must fit where the candidate lives.
  const types::Object* uObj = objectOf(u);
  const ast::Expr* owner = getIdentOwner(o);
  if (owner != nullptr) {
    const ast::Ident* ownerId = getIdentOfExpr(owner);
    const types::Object* ownerObj = ownerId == nullptr ? nullptr : objectOf(ownerId);
    // An owner with no resolvable identifier gives no place to check u, so the occurrence is
    // dropped.
    if (ownerObj == nullptr) return false;
    const types::Type* uType = normolizeType(uObj->Type());
    auto sameKindAndType = [&](const types::Object* member) {
      if (member == nullptr || member->kind() != uObj->kind()) return false;
      const types::Type* memberType = normolizeType(member->Type());
      return memberType != nullptr && uType != nullptr && types::Identical(memberType, uType);
    };
    if (const auto* pkg = types::As<types::PkgName>(ownerObj)) {
      if (pkg->Imported() == nullptr || pkg->Imported()->Scope() == nullptr) return false;
      return sameKindAndType(pkg->Imported()->Scope()->Lookup(u->Name));
    }
    const types::Type* ownerType = typeOf(owner);
    if (ownerType == nullptr) return false;
    for (const types::Type* known : world.ownerTypes) {
      if (types::Identical(known, ownerType)) return true;
    }
    const types::Type* normalised = normolizeType(ownerType);
    if (normalised == nullptr) return false;
    return sameKindAndType(types::LookupFieldOrMethod(normalised, false, nullptr, u->Name).Obj);
  }
  if (world.global) return true;
  return std::any_of(world.scopes.begin(), world.scopes.end(), [&](const types::Scope* s) {
    return s->Pos() < o->Pos() && s->End() > o->End();
  });
}

// The world is built from where u is actually used in the statement, and each occurrence of t is
// then tested against it.
std::vector<const ast::Ident*> typoAnalysis::filterOccurrences(const identEntry& t,
                                                               const identEntry& u,
                                                               const ast::Stmt* D,
                                                               const ast::Stmt* E) {
  candidateWorld world;
  for (const ast::Ident* occ : u.occurrences) {
    if (const ast::Expr* owner = getIdentOwner(occ)) {
      if (const types::Type* ownerType = typeOf(owner)) world.ownerTypes.push_back(ownerType);
      continue;
    }
    const auto* var = types::As<types::Var>(objectOf(occ));
    if (var != nullptr && var->Kind() == types::VarKind::LocalVar) {
      if (var->Parent() != nullptr) world.scopes.push_back(var->Parent());
    } else {
      world.global = true;
    }
  }
  std::vector<const ast::Ident*> kept;
  for (const ast::Ident* o : t.occurrences) {
    if (occurrenceKept(o, t.rep, u.rep, D, E, world)) kept.push_back(o);
  }
  return kept;
}

using typos::selectMostSimilarVariableByName;

// R and Q are the sizes of the clusters of s1 and s2. Identifiers are paired greedily, each with
// its first equal partner. For a shared t whose counts differ, the statement with fewer
// occurrences, D, deviates from E. D's cluster must be small: R = 2 and Q = 6 pass, because 2 is
// not above 2, while R = 2 and Q = 5 do not. Every position of t in D, and of a candidate u in D,
// must hold t in E.
std::vector<warningInfo> typoAnalysis::analysePair(const ast::Stmt* s1, const ast::Stmt* s2, int R,
                                                   int Q) {
  const identStats& st1 = statsOf(s1);
  const identStats& st2 = statsOf(s2);
  std::vector<std::pair<size_t, size_t>> shared;
  std::vector<bool> partnered1(st1.size()), partnered2(st2.size());
  for (size_t i = 0; i < st1.size(); ++i) {
    for (size_t j = 0; j < st2.size(); ++j) {
      if (!partnered2[j] && identsEqual(st1[i].rep, st2[j].rep)) {
        shared.emplace_back(i, j);
        partnered1[i] = partnered2[j] = true;
        break;
      }
    }
  }
  std::vector<warningInfo> found;
  for (auto [i, j] : shared) {
    int cp = static_cast<int>(st1[i].occurrences.size());
    int cq = static_cast<int>(st2[j].occurrences.size());
    if (cp == cq) continue;
    bool deviatesFirst = cp < cq;
    const identEntry& t = deviatesFirst ? st1[i] : st2[j];
    const ast::Stmt* D = deviatesFirst ? s1 : s2;
    const ast::Stmt* E = deviatesFirst ? s2 : s1;
    const identStats& dStats = deviatesFirst ? st1 : st2;
    const std::vector<bool>& partnered = deviatesFirst ? partnered1 : partnered2;
    int refSize = deviatesFirst ? Q : R;
    int k = std::min(cp, cq);
    int K = std::max(cp, cq);
    if (deviatesFirst && R > 1 && static_cast<float>(R) > static_cast<float>(Q) / 3) continue;
    if (!deviatesFirst && Q > 1 && static_cast<float>(Q) > static_cast<float>(R) / 3) continue;
    std::vector<int> inD = positionsOf(t.rep, D);
    std::vector<int> inE = positionsOf(t.rep, E);
    auto inEAll = [&](const std::vector<int>& ps) {
      return std::all_of(ps.begin(), ps.end(),
                         [&](int p) { return std::find(inE.begin(), inE.end(), p) != inE.end(); });
    };
    if (!inEAll(inD)) continue;
    const types::Object* tObj = objectOf(t.rep);
    const types::Type* tType = tObj == nullptr ? nullptr : normolizeType(tObj->Type());
    std::vector<warningInfo> kept;
    std::vector<std::string_view> keptNames;
    for (size_t c = 0; c < dStats.size(); ++c) {
      if (partnered[c]) continue;
      const identEntry& u = dStats[c];
      int m = static_cast<int>(u.occurrences.size());
      // The candidate count m must make up the difference: k = 1, m = 2 and K = 3 pass, while k =
      // 2, m = 2 and K = 4 fail, because 2/2 is above 0.5.
      if (!(k == 1 || static_cast<float>(k) / static_cast<float>(m) <= 0.5f)) continue;
      if (K != k + m) continue;
      const types::Object* uObj = objectOf(u.rep);
      if (tObj == nullptr || uObj == nullptr) continue;
      const types::Type* uType = normolizeType(uObj->Type());
      if (tType == nullptr || uType == nullptr || !types::Identical(tType, uType)) continue;
      if (!inEAll(positionsOf(u.rep, D))) continue;
      std::vector<const ast::Ident*> occurrences = filterOccurrences(t, u, D, E);
      if (occurrences.empty()) continue;
      const std::vector<const ast::Node*>& dOrder = preorderOf(D);
      const std::vector<const ast::Node*>& eOrder = preorderOf(E);
      std::vector<bool> at(dOrder.size());
      for (size_t p = 0; p < dOrder.size(); ++p) {
        at[p] = std::find(occurrences.begin(), occurrences.end(), dOrder[p]) != occurrences.end();
      }
      // another holds E's nodes at the kept positions of D; if any position lies beyond E's
      // preorder the counts differ, and the candidate is skipped.
      std::vector<const ast::Expr*> another;
      for (size_t p = 0; p < at.size() && p < eOrder.size(); ++p) {
        if (at[p]) {
          if (const auto* e = ast::As<ast::Expr>(eOrder[p])) another.push_back(e);
        }
      }
      if (another.size() != occurrences.size()) continue;
      kept.push_back(warningInfo{occurrences, another, u.rep, m, D, E, refSize});
      keptNames.push_back(u.rep->Name);
    }
    if (kept.empty()) continue;
    // When several candidates survive, only the one at the index selectMostSimilarVariableByName
    // picks for t's name is reported.
    found.push_back(kept[selectMostSimilarVariableByName(t.rep->Name, keptNames)]);
  }
  return found;
}

// Findings are taken in order. One whose target occurrences equal a kept finding's is not added,
// and the kept one is removed as well if it names a different candidate, so two rival candidates
// cancel each other. Different targets in the same deviating statement abandon the cluster's
// findings entirely.
void typoAnalysis::deduplicate(const std::vector<warningInfo>& found) {
  std::vector<warningInfo> kept;
  for (const warningInfo& f : found) {
    std::vector<bool> remove(kept.size());
    bool dropped = false;
    for (size_t i = 0; i < kept.size(); ++i) {
      const warningInfo& k = kept[i];
      if (f.TargetVars == k.TargetVars) {
        if (f.CorrectVar->Name != k.CorrectVar->Name) remove[i] = true;
        dropped = true;
      } else if (f.StmtWithTargetVars == k.StmtWithTargetVars) {
        return;  // two different suspicious identifiers in one statement
      }
    }
    std::vector<warningInfo> next;
    for (size_t i = 0; i < kept.size(); ++i) {
      if (!remove[i]) next.push_back(kept[i]);
    }
    if (!dropped) next.push_back(f);
    kept = std::move(next);
  }
  rule_.results.insert(rule_.results.end(), kept.begin(), kept.end());
}

void typoAnalysis::Run(const ast::FuncDecl& decl) {
  if (decl.Type != nullptr && decl.Type->Params != nullptr) {
    for (const ast::Field* field : decl.Type->Params->List) {
      // The test is on the parameter's type text, so any type spelled with testing.T in it, such
      // as *testing.T, makes the function skipped.
      if (utils::NodeToString(field->Type, ctx_.Fset).find("testing.T") != std::string::npos) {
        return;
      }
    }
  }
  collectSimilarStmtsGroups(*decl.Body);
  std::vector<const stmtList*> groups;
  for (const auto& [level, byText] : rule_.simplifiedJsonAstsOfStmts) {
    for (const auto& [text, stmts] : byText) groups.push_back(&stmts);
  }
  if (groups.empty()) return;
  // Groups are ordered by their widest statement, widest first; stable_sort keeps ties in map
  // order.
  auto extent = [](const stmtList* g) {
    gomodel::token::Pos widest = 0;
    for (const ast::Stmt* s : *g) widest = std::max(widest, s->End() - s->Pos());
    return widest;
  };
  std::vector<std::pair<gomodel::token::Pos, const stmtList*>> sorted;
  for (const stmtList* g : groups) sorted.emplace_back(extent(g), g);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  stmtList handled;
  std::vector<std::pair<stmtList, stmtList>> clusters;
  for (const auto& [width, g] : sorted) {
    stmtList remaining;
    // A statement inside one already taken by a wider group is left out, so a nested match is not
    // analysed twice.
    for (const ast::Stmt* s : *g) {
      bool inside = std::any_of(handled.begin(), handled.end(),
                                [&](const ast::Stmt* h) { return utils::Contains(h, s); });
      if (!inside) remaining.push_back(s);
    }
    if (remaining.size() < 2) continue;
    // Statements count as handled even when clustering below yields nothing.
    handled.insert(handled.end(), remaining.begin(), remaining.end());
    clusterGroupIntoCorrectAndIncorrectStmts(remaining, clusters);
  }
  for (const auto& [c0, c1] : clusters) {
    int R = static_cast<int>(c0.size());
    int Q = static_cast<int>(c1.size());
    // Neither cluster is small enough to hold the deviating statement.
    bool firstMaySmall = !(R > 1 && static_cast<float>(R) > static_cast<float>(Q) / 3);
    bool secondMaySmall = !(Q > 1 && static_cast<float>(Q) > static_cast<float>(R) / 3);
    if (!firstMaySmall && !secondMaySmall) continue;
    stmtList all = c0;
    all.insert(all.end(), c1.begin(), c1.end());
    size_t total = 0;
    for (const ast::Stmt* s : all) {
      for (const identEntry& e : statsOf(s)) total += e.occurrences.size();
    }
    // mean is the integer average of identifier occurrences per statement: 25 occurrences over 3
    // statements give 8, which is below kMeanWithoutConstraints, so the isolation check applies.
    int mean = static_cast<int>(total / all.size());
    const ast::Stmt* first = all.front();
    bool simple = ast::Is<ast::ExprStmt>(first) || ast::Is<ast::AssignStmt>(first) ||
                  ast::Is<ast::ReturnStmt>(first);
    if ((simple || mean < kMeanWithoutConstraints) &&
        !checkConstraintsOfGroupWithSimpleStmts(all)) {
      continue;
    }
    std::vector<warningInfo> found;
    for (const ast::Stmt* s1 : c0) {
      for (const ast::Stmt* s2 : c1) {
        std::vector<warningInfo> pair = analysePair(s1, s2, R, Q);
        // A pair giving three or more findings adds none of them.
        if (pair.size() <= 2) found.insert(found.end(), pair.begin(), pair.end());
      }
    }
    deduplicate(found);
  }
}

std::unique_ptr<analysis::Rule> similarFragmentsTypoRule::NewRule() const {
  return std::make_unique<similarFragmentsTypoRule>();
}

void similarFragmentsTypoRule::VisitFile(const ast::File& node, analysis::RuleContext& ctx) {
  ruleIsEnable = !utils::IsTestFile(ctx.FileName);
  if (!ruleIsEnable) return;
  // The report waits until the whole file is visited, so that name counts span all of its
  // functions.
  analysis::ExecuteAfterNodeVisit(
      ctx, node, [this](const ast::File&, analysis::RuleContext& c) { reportResults(c); });
}

void similarFragmentsTypoRule::VisitFuncDecl(const ast::FuncDecl& node,
                                             analysis::RuleContext& ctx) {
  if (!ruleIsEnable) return;
  // The state is cleared before the body test, so a declaration without a body also discards the
  // previous function's caches.
  clearFunctionState();
  if (node.Body == nullptr) return;
  typoAnalysis(*this, ctx).Run(node);
}

void similarFragmentsTypoRule::reportResults(analysis::RuleContext& ctx) {
  if (!ruleIsEnable || results.empty()) return;
  std::unordered_map<std::string_view, int> targetCounts;
  std::unordered_map<std::string_view, int> candidateCounts;
  for (const warningInfo& w : results) {
    ++targetCounts[w.TargetVars.front()->Name];
    ++candidateCounts[w.CorrectVar->Name];
  }
  for (const warningInfo& w : results) {
    // A finding is reported only when its reference statement starts no later than the deviating
    // statement ends.
    if (w.EtalonStmt->Pos() > w.StmtWithTargetVars->End()) continue;
    std::string_view target = w.TargetVars.front()->Name;
    std::string_view candidate = w.CorrectVar->Name;
    // A name that is the target of two findings or the candidate of two, or that is a target in
    // one and a candidate in another, suppresses the finding.
    if (targetCounts[target] >= 2 || candidateCounts[candidate] >= 2) continue;
    if (targetCounts.count(candidate) != 0 || candidateCounts.count(target) != 0) continue;
    int level = 2;
    int lines = utils::GetEndLineNumber(w.StmtWithTargetVars, ctx.Fset) -
                utils::GetLineNumber(w.StmtWithTargetVars, ctx.Fset) + 1;
    if (w.EtalonStmtsCount >= 2) {
      level = 1;
    } else if (w.CorrectVarCount == 1 && lines >= 5) {
      level = 3;
    }
    for (size_t i = 0; i < w.TargetVars.size(); ++i) {
      const ast::Ident* occ = w.TargetVars[i];
      std::string written(occ->Name);
      // For a selected name, the whole selector is quoted, and corrected replaces only the
      // trailing name: p.x with candidate y gives p.y.
      if (const auto* sel = ast::As<ast::SelectorExpr>(ctx.Parent(*occ));
          sel != nullptr && sel->Sel == occ) {
        written = utils::ExprToString(sel, ctx.Fset);
      }
      std::string corrected = written.substr(0, written.size() - occ->Name.size());
      corrected += candidate;
      std::string message(kMessageStart);
      message += gomodel::strconv::Quote(corrected);
      message += kMessageMiddle;
      message += gomodel::strconv::Quote(written);
      message += kMessageEnd;
      // Each warning points at the target occurrence, the candidate's first occurrence and the
      // node at the same place in the reference statement.
      std::vector<const ast::Node*> nodes{occ, w.CorrectVar, w.AnotherStmtVars[i]};
      ctx.AddWarning(
          analysis::NewWarningAtNodes(*this, nodes, message, level).WithCwe(kCwe).Build());
    }
  }
}

std::unique_ptr<analysis::Rule> NewV8033Rule() {
  return std::make_unique<similarFragmentsTypoRule>();
}

}  // namespace quarlo::rules
