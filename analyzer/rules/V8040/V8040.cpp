#include "analyzer/rules/V8040/V8040.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "analyzer/analysis/ssa_context.h"
#include "analyzer/analysis/ssa_defuse.h"
#include "analyzer/analysis/ssa_reach.h"
#include "analyzer/analysis/warning_builder.h"
#include "analyzer/utils/node_positions.h"
#include "analyzer/utils/test_file.h"
#include "gomodel/ast/ast.h"
#include "gomodel/ssa/function.h"
#include "gomodel/token/token.h"
#include "gomodel/types/info.h"
#include "gomodel/types/object.h"
#include "gomodel/types/package.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
namespace ssa = gomodel::ssa;
namespace types = gomodel::types;
using gomodel::token::Token;

constexpr int kLevel = 2;
constexpr unsigned kCweUnusedValue = 563;
constexpr size_t kMaxNodes = 10;
constexpr const char* kMessage = "The value of the variable is overwritten before it is used.";

// v8040Assignment is one assignment of a local variable that the debug
// references can follow.
struct v8040Assignment {
  const ast::Ident* ident = nullptr;
  const types::Var* obj = nullptr;
  const ssa::Value* value = nullptr;  // the value assigned; may be absent
  const ssa::BasicBlock* block = nullptr;
  int index = 0;  // of ident's debug reference in block
  bool isTrivial = false;
  bool isDecl = false;
};

// v8040Loop is a loop of the function's body.
struct v8040Loop {
  const ast::Stmt* stmt = nullptr;
  const ast::BlockStmt* body = nullptr;
  // mayBeSkipped: a range loop or a for loop with a condition may run its
  // body no time at all.
  bool mayBeSkipped = false;
};

const ast::BlockStmt* bodyOf(const ssa::Function& fn) {
  if (const auto* decl = ast::As<ast::FuncDecl>(fn.Syntax())) return decl->Body;
  if (const auto* lit = ast::As<ast::FuncLit>(fn.Syntax())) return lit->Body;
  return nullptr;
}

bool isBuiltinCall(const ast::Expr* e, const types::Info* info) {
  const auto* call = ast::As<ast::CallExpr>(e);
  if (call == nullptr) return false;
  const auto* fun = ast::As<ast::Ident>(ast::Unparen(call->Fun));
  if (fun == nullptr || (fun->Name != "make" && fun->Name != "new")) return false;
  return info == nullptr || types::Is<types::Builtin>(info->ObjectOf(fun));
}

// isTrivial reports whether rhs makes a value that costs nothing to throw
// away: an empty composite literal, make or new, or the address of one.
bool isTrivial(const ast::Expr* rhs, const types::Info* info) {
  rhs = ast::Unparen(rhs);
  if (rhs == nullptr) return false;
  if (const auto* unary = ast::As<ast::UnaryExpr>(rhs)) {
    return unary->Op == Token::AND && isTrivial(unary->X, info);
  }
  if (const auto* lit = ast::As<ast::CompositeLit>(rhs)) return lit->Elts.empty();
  return isBuiltinCall(rhs, info);
}

bool isPackageLevel(const types::Object& obj) {
  return obj.Pkg() != nullptr && obj.Parent() != nullptr && obj.Parent() == obj.Pkg()->Scope();
}

// localVariable is the local variable that ref's identifier denotes, else
// nullptr.
const types::Var* localVariable(const analysis::ExprValue& ref, const ast::Ident& id,
                                const types::Info* info) {
  const types::Object* obj = ref.Object;
  if (obj == nullptr && info != nullptr) obj = info->ObjectOf(&id);
  const auto* var = types::As<types::Var>(obj);
  if (var == nullptr || var->IsField() || isPackageLevel(*var)) return nullptr;
  return var;
}

// assignmentCollector gathers the assignments of a function's body.
class assignmentCollector {
 public:
  assignmentCollector(analysis::SsaRuleContext& ctx, const analysis::ExprValues& refs)
      : ctx_(ctx), refs_(refs) {}

  void Add(const ast::Expr* lhs, const ast::Expr* rhs) {
    const auto* id = ast::As<ast::Ident>(lhs);
    if (id == nullptr || id->Name == "_") return;
    const analysis::ExprValue* ref = refs_.Lookup(id);
    if (ref == nullptr) return;
    const types::Info* info = ctx_.File.TypesInfo;
    const types::Var* var = localVariable(*ref, *id, info);
    if (var == nullptr) return;
    v8040Assignment a;
    a.ident = id;
    a.obj = var;
    a.block = ref->Block;
    a.index = ref->Index;
    a.value = ref->Value;
    const analysis::ExprValue* rhsRef = rhs != nullptr ? refs_.Lookup(rhs) : nullptr;
    if (rhsRef != nullptr && analysis::RecordedAfter(ctx_, *ref, *rhsRef)) a.value = rhsRef->Value;
    a.isTrivial = isTrivial(rhs, info);
    a.isDecl = info != nullptr && info->Defs.contains(id) && info->Defs.at(id) != nullptr;
    found.push_back(a);
  }

  void AddStmt(const ast::AssignStmt& assign) {
    bool paired = (assign.Tok == Token::ASSIGN || assign.Tok == Token::DEFINE) &&
                  assign.Lhs.size() == assign.Rhs.size();
    for (size_t i = 0; i < assign.Lhs.size(); ++i) {
      Add(assign.Lhs[i], paired ? assign.Rhs[i] : nullptr);
    }
  }

  std::vector<v8040Assignment> found;

 private:
  analysis::SsaRuleContext& ctx_;
  const analysis::ExprValues& refs_;
};

// walkBody collects the assignments and loops of body, leaving out the
// function literals, which are functions of their own.
void walkBody(const ast::BlockStmt* body, assignmentCollector& assignments,
              std::vector<v8040Loop>& loops) {
  ast::Inspect(body, [&](const ast::Node* n) {
    if (ast::Is<ast::FuncLit>(n)) return false;
    if (const auto* assign = ast::As<ast::AssignStmt>(n)) {
      assignments.AddStmt(*assign);
    } else if (const auto* incDec = ast::As<ast::IncDecStmt>(n)) {
      assignments.Add(incDec->X, nullptr);
    } else if (const auto* loop = ast::As<ast::ForStmt>(n)) {
      loops.push_back({loop, loop->Body, loop->Cond != nullptr});
    } else if (const auto* loop = ast::As<ast::RangeStmt>(n)) {
      loops.push_back({loop, loop->Body, true});
    }
    return true;
  });
}

// blockAssignments are the assignments of one variable, by block and, in
// each block, by index.
using blockAssignments = std::map<const ssa::BasicBlock*, std::vector<const v8040Assignment*>>;

// groupByVariable groups all the assignments by variable and block, once
// for the function.
std::map<const types::Var*, blockAssignments> groupByVariable(
    const std::vector<v8040Assignment>& all) {
  std::map<const types::Var*, blockAssignments> groups;
  for (const v8040Assignment& a : all) groups[a.obj][a.block].push_back(&a);
  for (auto& [var, blocks] : groups) {
    for (auto& [block, list] : blocks) {
      std::stable_sort(list.begin(), list.end(),
                       [](const auto* x, const auto* y) { return x->index < y->index; });
    }
  }
  return groups;
}

// directOverwrites are the assignments of a's variable that can come first
// after a: the next one in a's block, else the first one of each block met
// first along the paths out of a's block.
std::vector<const v8040Assignment*> directOverwrites(const v8040Assignment& a,
                                                     const blockAssignments& groups) {
  auto own = groups.find(a.block);
  if (own != groups.end()) {
    for (const v8040Assignment* other : own->second) {
      if (other->index > a.index) return {other};
    }
  }
  std::vector<const v8040Assignment*> out;
  auto assigns = [&groups](const ssa::BasicBlock& b) { return groups.contains(&b); };
  for (const ssa::BasicBlock* block : analysis::FirstBlocksWhere(*a.block, assigns)) {
    const v8040Assignment* first = groups.at(block).front();
    if (first != &a) out.push_back(first);
  }
  return out;
}

bool within(const ast::Node* outer, gomodel::token::Pos pos) {
  return outer != nullptr && outer->Pos() <= pos && pos < outer->End();
}

bool declaredInLoopBody(const types::Var& var, const std::vector<v8040Loop>& loops) {
  return std::any_of(loops.begin(), loops.end(),
                     [&var](const v8040Loop& l) { return within(l.body, var.Pos()); });
}

// isLoopReinitialisation reports whether c lies in the body of a loop that
// may not run and that begins after a: the value of a then survives the
// path that skips the loop.
bool isLoopReinitialisation(const v8040Assignment& a, const v8040Assignment& c,
                            const std::vector<v8040Loop>& loops) {
  return std::any_of(loops.begin(), loops.end(), [&](const v8040Loop& l) {
    return l.mayBeSkipped && utils::Contains(l.body, c.ident) && a.ident->Pos() < l.stmt->Pos();
  });
}

}  // namespace

std::unique_ptr<analysis::Rule> overwrittenValueRule::NewRule() const {
  return std::make_unique<overwrittenValueRule>();
}

void overwrittenValueRule::VisitSsaFunction(const ssa::Function& fn,
                                            analysis::SsaRuleContext& ctx) {
  if (utils::IsTestFile(ctx.File.FileName)) return;
  const ast::BlockStmt* body = bodyOf(fn);
  if (body == nullptr || fn.Blocks.empty()) return;

  const analysis::ExprValues& refs = ctx.Facts<analysis::ExprValues>(fn);
  assignmentCollector assignments(ctx, refs);
  std::vector<v8040Loop> loops;
  walkBody(body, assignments, loops);
  if (assignments.found.empty()) return;
  const analysis::ValueSet& discarded = ctx.Facts<analysis::DiscardedValues>(fn).Values;
  const std::map<const types::Var*, blockAssignments> byVariable =
      groupByVariable(assignments.found);

  for (const v8040Assignment& a : assignments.found) {
    if (a.isTrivial || a.value == nullptr || a.value->AsInstruction() == nullptr) continue;
    if (analysis::IsUsed(*a.value, &discarded)) continue;
    bool inLoop = declaredInLoopBody(*a.obj, loops);
    std::vector<const v8040Assignment*> kept;
    for (const v8040Assignment* c : directOverwrites(a, byVariable.at(a.obj))) {
      if (c->isDecl || (inLoop && c->ident->Pos() < a.ident->Pos())) continue;
      kept.push_back(c);
    }
    bool overwritten = std::any_of(kept.begin(), kept.end(), [&](const v8040Assignment* c) {
      return !isLoopReinitialisation(a, *c, loops);
    });
    if (!overwritten) continue;
    std::sort(kept.begin(), kept.end(),
              [](const auto* x, const auto* y) { return x->ident->Pos() < y->ident->Pos(); });
    std::vector<const ast::Node*> nodes{a.ident};
    for (const v8040Assignment* c : kept) {
      if (nodes.size() == kMaxNodes) break;
      nodes.push_back(c->ident);
    }
    std::string detail = "The value of the '" + std::string(a.obj->Name()) +
                         "' variable is overwritten before it is used.";
    ctx.AddWarning(analysis::NewWarningAtNodes(*this, nodes, kMessage, kLevel)
                       .WithVerbose(detail)
                       .WithCwe(kCweUnusedValue)
                       .Build());
  }
}

std::unique_ptr<analysis::Rule> NewV8040Rule() { return std::make_unique<overwrittenValueRule>(); }

}  // namespace quarlo::rules
