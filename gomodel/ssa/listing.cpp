/*
 * Rebuilds a function body in go/ssa's order by merging each block's running instructions with its
 * debug-reference entries, each made into an arena-allocated DebugRef. The constructor keeps one
 * flat instruction vector with per-block start offsets, and for each value its debug references
 * sorted by referrer position. Instrs slices the vector by block index, and Referrers merges the
 * sorted references into the value's code referrers.
 */
#include "gomodel/ssa/listing.h"

#include <algorithm>

#include "gomodel/ast/ast.h"

namespace quarlo::gomodel::ssa {

Listing::Listing(const Function& fn) {
  blockStarts_.reserve(fn.Blocks.size() + 1);
  for (const BasicBlock* b : fn.Blocks) {
    blockStarts_.push_back(instrs_.size());
    std::span<const Instruction* const> code = b->Code();
    std::span<const DebugRefEntry> refs = b->DebugRefs();
    size_t c = 0;
    size_t r = 0;
    // Each entry's Index is its place among all of the block's
    // instructions; code fills the places between.
    while (c < code.size() || r < refs.size()) {
      size_t place = c + r;
      // Code is taken when no references remain or the next one's Index lies past this place: with
      // refs at Index 0 and 2 and two code instructions, the order is ref, code, ref, code.
      if (r == refs.size() || (c < code.size() && refs[r].Index() > place)) {
        instrs_.push_back(code[c++]);
        continue;
      }
      const DebugRefEntry& entry = refs[r++];
      auto* ref = New<DebugRef>(arena_);
      ref->block_ = b;
      ref->Expr = entry.Expr();
      ref->pos_ = ref->Expr != nullptr ? ref->Expr->Pos() : token::NoPos;
      ref->X = fn.DebugRefValue(entry);
      ref->IsAddr = entry.IsAddr();
      ref->object_ = fn.DebugRefObject(entry);
      instrs_.push_back(ref);
      // References without a value or a referrer position still appear in Instrs but in no
      // Referrers.
      if (ref->X != nullptr && entry.referrerAt_ != DebugRefEntry::kNoReferrer) {
        refsOf_[ref->X].push_back({entry.referrerAt_, ref});
      }
    }
  }
  blockStarts_.push_back(instrs_.size());
  for (auto& [value, placed] : refsOf_) {
    // Sorting lets Referrers merge in one pass.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const placedRef& a, const placedRef& b) { return a.at < b.at; });
  }
}

std::span<const Instruction* const> Listing::Instrs(const BasicBlock& b) const {
  auto i = static_cast<size_t>(b.Index);
  // A block index past the recorded starts yields an empty list.
  if (i + 1 >= blockStarts_.size()) return {};
  return std::span<const Instruction* const>(instrs_).subspan(
      blockStarts_[i], blockStarts_[i + 1] - blockStarts_[i]);
}

std::vector<const Instruction*> Listing::Referrers(const Value& v) const {
  ReferrerList code = v.CodeReferrers();
  auto it = refsOf_.find(&v);
  if (it == refsOf_.end()) return {code.begin(), code.end()};
  const std::vector<placedRef>& refs = it->second;
  std::vector<const Instruction*> out;
  out.reserve(code.size() + refs.size());
  size_t r = 0;
  for (const Instruction* instr : code) {
    while (r < refs.size() && refs[r].at <= out.size()) out.push_back(refs[r++].ref);
    out.push_back(instr);
  }
  while (r < refs.size()) out.push_back(refs[r++].ref);
  return out;
}

}  // namespace quarlo::gomodel::ssa
