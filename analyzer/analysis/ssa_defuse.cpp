/*
 * Computes per-function def-use facts over SSA. ExprValues indexes value debug references by
 * source expression, and DiscardedValues looks blank assignments up in that index. The free
 * functions answer ordering and use questions about those values. DiscardedValues::Compute obtains
 * ExprValues through ctx.Facts, so both are cached per function.
 */
#include "analyzer/analysis/ssa_defuse.h"

#include "analyzer/analysis/ssa_context.h"
#include "analyzer/analysis/ssa_reach.h"
#include "gomodel/ssa/instructions.h"

namespace quarlo::analysis {
namespace {

namespace ast = gomodel::ast;
namespace ssa = gomodel::ssa;

// bodyOf is the body of the declaration or literal that fn was built from.
const ast::BlockStmt* bodyOf(const ssa::Function& fn) {
  if (const auto* decl = ast::As<ast::FuncDecl>(fn.Syntax())) return decl->Body;
  if (const auto* lit = ast::As<ast::FuncLit>(fn.Syntax())) return lit->Body;
  return nullptr;
}

bool isBlank(const ast::Expr* e) {
  const auto* id = ast::As<ast::Ident>(e);
  return id != nullptr && id->Name == "_";
}

void addDiscarded(const ast::AssignStmt& assign, const ExprValues& refs, ValueSet& out) {
  // Only one-to-one assignments pair a left element with a right one. In x, _ = f() the single
  // call feeds both targets, so nothing is recorded.
  if (assign.Lhs.size() != assign.Rhs.size()) return;
  for (size_t i = 0; i < assign.Lhs.size(); ++i) {
    if (!isBlank(assign.Lhs[i])) continue;
    if (const ExprValue* ref = refs.Lookup(assign.Rhs[i])) out.insert(ref->Value);
  }
}

}  // namespace

ExprValues ExprValues::Compute(SsaRuleContext&, const ssa::Function& fn) {
  ExprValues table;
  std::unordered_set<const ast::Expr*> ambiguous;
  for (const ssa::BasicBlock* block : fn.Blocks) {
    for (const ssa::DebugRefEntry& ref : block->DebugRefs()) {
      // Address references and references without an expression neither enter the table nor make
      // an entry ambiguous.
      if (ref.IsAddr() || ref.Expr() == nullptr) continue;
      const ssa::Value* x = fn.DebugRefValue(ref);
      auto [it, added] = table.index_.emplace(ref.Expr(), table.all_.size());
      if (added) {
        table.all_.push_back(
            {ref.Expr(), fn.DebugRefObject(ref), x, block, static_cast<int>(ref.Index())});
      } else if (table.all_[it->second].Value != x) {
        // Ambiguity is only noted here; the first entry stays in all_ until the rebuild below.
        ambiguous.insert(ref.Expr());
      }
    }
  }
  // A rebuild is needed because erasing entries from all_ would shift the positions stored in
  // index_.
  if (ambiguous.empty()) return table;
  ExprValues kept;
  for (const ExprValue& value : table.all_) {
    if (ambiguous.contains(value.Expr)) continue;
    kept.index_.emplace(value.Expr, kept.all_.size());
    kept.all_.push_back(value);
  }
  return kept;
}

const ExprValue* ExprValues::Lookup(const ast::Expr* e) const {
  // Keys are the expressions exactly as the debug references record them.
  auto it = index_.find(ast::Unparen(e));
  return it == index_.end() ? nullptr : &all_[it->second];
}

DiscardedValues DiscardedValues::Compute(SsaRuleContext& ctx, const ssa::Function& fn) {
  DiscardedValues out;
  const ExprValues& refs = ctx.Facts<ExprValues>(fn);
  ast::Inspect(bodyOf(fn), [&](const ast::Node* n) {
    // Returning false skips the literal's subtree, whose assignments belong to the literal's own
    // function.
    if (ast::Is<ast::FuncLit>(n)) return false;
    if (const auto* assign = ast::As<ast::AssignStmt>(n)) addDiscarded(*assign, refs, out.Values);
    return true;
  });
  return out;
}

bool RecordedAfter(SsaRuleContext& ctx, const ExprValue& earlier, const ExprValue& later) {
  if (earlier.Block == nullptr || later.Block == nullptr) return false;
  if (earlier.Block == later.Block) return later.Index > earlier.Index;
  return CanReach(ctx, *earlier.Block, *later.Block);
}

bool HasOnlyDebugReferrers(const ssa::Value& v) { return v.CodeReferrers().empty(); }

bool IsUsed(const ssa::Value& v, const ValueSet* countedAsUsed) {
  std::vector<const ssa::Value*> pending{&v};
  ValueSet seen{&v};
  while (!pending.empty()) {
    const ssa::Value* value = pending.back();
    pending.pop_back();
    if (countedAsUsed != nullptr && countedAsUsed->contains(value)) return true;
    for (const ssa::Instruction* referrer : value->CodeReferrers()) {
      const auto* phi = ssa::As<ssa::Phi>(referrer);
      // A referrer that is not a φ-node is a real use at once; CodeReferrers holds no debug
      // references.
      if (phi == nullptr) return true;
      // seen keeps a φ cycle, such as a loop header φ fed by a body φ, from being pushed again, so
      // the walk ends.
      if (seen.insert(phi).second) pending.push_back(phi);
    }
  }
  return false;
}

}  // namespace quarlo::analysis
