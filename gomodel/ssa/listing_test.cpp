// The listing of a hand-made body: debug references put back among the
// instructions and into the referrer lists where go/ssa has them.
#include "gomodel/ssa/listing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "gomodel/ast/ast.h"
#include "gomodel/ssa/values.h"
#include "gomodel/types/object.h"

namespace quarlo::gomodel::ssa {
namespace {

using ::testing::ElementsAre;

// body is f(p): block 0 is [ref a: p, t0 = p + c, ref &b: t0], block 1 is
// [ref c: c, return t0]; go/ssa lists p's referrers as [ref a, t0] and t0's
// as [return, ref &b].
struct body {
  arena::Arena arena;
  Function* fn = New<Function>(arena);
  Parameter* p = New<Parameter>(arena);
  Const* c = New<Const>(arena);
  BinOp* add = New<BinOp>(arena);
  Return* ret = New<Return>(arena);
  types::Var* a = arena.New<types::Var>();
  ast::Ident* exprA = ident(10);
  ast::Ident* exprB = ident(20);
  ast::Ident* exprC = ident(30);
  BasicBlock blocks[2];
  std::vector<const BasicBlock*> blockList = {&blocks[0], &blocks[1]};
  std::vector<const Parameter*> params = {p};
  std::vector<const Instruction*> code = {add, ret};
  std::vector<const Value*> results = {add};
  std::vector<const Value*> values = {c};
  std::vector<const types::Object*> objects = {a};
  // The constructor points tables into the vectors declared after it; all members are built before
  // the constructor body runs, so those vectors already exist when it takes their data.
  BodyTables tables;
  // Slot 0 is p, slot 1 is t0.
  std::vector<uint32_t> referrerStarts = {0, 1, 2};
  // Each slot's referrers run from referrerStarts[s] to referrerStarts[s + 1] and hold indices
  // into code: p gets [0], which is add, and t0 gets [1], which is ret. These are the lists that
  // CodeReferrers shows.
  std::vector<uint32_t> referrers = {0, 1};
  // The entry arguments are the expression, the place in its block's listing, the tagged value,
  // the place in that value's referrer list and the object word. A sits at 0 in block 0 and goes
  // first in p's list. B sits at 2 and goes after ret in t0's list. C, for the constant, takes no
  // referrer place. The tests expect the word 1 << 1 to give object a without an address, 1 to
  // give an address with no object, and 0 neither.
  std::vector<DebugRefEntry> refs = {
      entry(exprA, 0, 0 << DebugRefEntry::kTagBits | DebugRefEntry::kParam, 0, 1 << 1),
      entry(exprB, 2, 0 << DebugRefEntry::kTagBits | DebugRefEntry::kInstr, 1, 1),
      entry(exprC, 0, 0 << DebugRefEntry::kTagBits | DebugRefEntry::kOther,
            DebugRefEntry::kNoReferrer, 0),
  };

  body() {
    for (int i = 0; i < 2; ++i) {
      blocks[i].Index = i;
      blocks[i].parent_ = fn;
    }
    // Block 1's instructions start at code[1] and its entries at refs[2]. So block 0 owns add and
    // entries A and B, and block 1 owns ret and entry C.
    blocks[1].codeStart_ = 1;
    blocks[1].debugStart_ = 2;
    p->parent_ = fn;
    add->block_ = &blocks[0];
    add->X = p;
    add->Y = c;
    ret->block_ = &blocks[1];
    ret->Results = results;
    fn->Params = params;
    fn->Blocks = blockList;
    tables.instrs_ = code;
    tables.registers_ = 1;
    tables.referrerStarts_ = referrerStarts.data();
    tables.referrers_ = referrers.data();
    // There are two slots, p and t0, which matches the three starts above.
    tables.referrerSlots_ = 2;
    tables.debugRefs_ = refs;
    tables.debugValues_ = values.data();
    tables.debugObjects_ = objects.data();
    fn->tables_ = &tables;
  }

  // Distinct positions let the tests tell the three expressions apart by Pos().
  ast::Ident* ident(token::Pos pos) {
    auto* id = ast::NewNode<ast::Ident>(arena);
    id->NamePos = pos;
    return id;
  }
  static DebugRefEntry entry(const ast::Expr* e, uint32_t at, uint32_t x, uint32_t referrerAt,
                             uint32_t object) {
    DebugRefEntry r;
    r.expr_ = e;
    r.at_ = at;
    r.x_ = x;
    r.referrerAt_ = referrerAt;
    r.object_ = object;
    return r;
  }
};

std::vector<Kind> kinds(std::span<const Instruction* const> instrs) {
  std::vector<Kind> out;
  for (const Instruction* i : instrs) out.push_back(i->kind());
  return out;
}

TEST(Listing, PutsDebugReferencesBackAmongTheInstructions) {
  body b;
  Listing listing(*b.fn);
  // The model's own code holds no DebugRefs; only the listing interleaves them.
  EXPECT_THAT(kinds(b.blocks[0].Code()), ElementsAre(Kind::BinOp));
  EXPECT_THAT(kinds(listing.Instrs(b.blocks[0])),
              ElementsAre(Kind::DebugRef, Kind::BinOp, Kind::DebugRef));
  EXPECT_THAT(kinds(listing.Instrs(b.blocks[1])), ElementsAre(Kind::DebugRef, Kind::Return));
  EXPECT_EQ(listing.Instrs(b.blocks[0])[1], b.add) << "the model's own instruction";

  // Each DebugRef says what its entry says, and is where its entry is.
  struct refCase {
    const BasicBlock* block;
    size_t at;
    const ast::Expr* expr;
    const Value* x;
    const types::Object* object;
    bool addr;
  };
  const std::vector<refCase> cases = {
      {&b.blocks[0], 0, b.exprA, b.p, b.a, false},
      {&b.blocks[0], 2, b.exprB, b.add, nullptr, true},
      {&b.blocks[1], 0, b.exprC, b.c, nullptr, false},
  };
  for (const refCase& c : cases) {
    SCOPED_TRACE(c.at);
    // As yields nullptr when the instruction at that place is not a DebugRef, and the ASSERT then
    // ends the whole test.
    const auto* ref = As<DebugRef>(listing.Instrs(*c.block)[c.at]);
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->Expr, c.expr);
    EXPECT_EQ(ref->X, c.x);
    EXPECT_EQ(ref->Object(), c.object);
    EXPECT_EQ(ref->IsAddr, c.addr);
    EXPECT_EQ(ref->Block(), c.block);
    EXPECT_EQ(ref->Parent(), b.fn);
    EXPECT_EQ(ref->Pos(), c.expr->Pos()) << "go/ssa's position of a debug reference";
    std::vector<const Value*> ops;
    ref->Operands(ops);
    EXPECT_THAT(ops, ElementsAre(c.x));
  }
}

TEST(Listing, PutsDebugReferencesBackIntoTheReferrersAtTheirPlaces) {
  body b;
  Listing listing(*b.fn);
  const Instruction* refA = listing.Instrs(b.blocks[0])[0];
  const Instruction* refB = listing.Instrs(b.blocks[0])[2];
  // Code referrers stay as encoded. The listing inserts each reference at its referrerAt place: A
  // at 0, before add, and B at 1, after ret.
  EXPECT_THAT(b.p->CodeReferrers(), ElementsAre(b.add));
  EXPECT_THAT(listing.Referrers(*b.p), ElementsAre(refA, b.add));
  EXPECT_THAT(b.add->CodeReferrers(), ElementsAre(b.ret));
  EXPECT_THAT(listing.Referrers(*b.add), ElementsAre(b.ret, refB));
  EXPECT_TRUE(listing.Referrers(*b.c).empty()) << "go/ssa tracks no referrers of constants";
}

TEST(Listing, KeepsAReferenceWhosePlaceIsPastTheListAtItsEnd) {
  body b;
  // Place 7 is past p's one-element list, so the listing appends the reference at the end instead
  // of dropping it.
  b.refs[0].referrerAt_ = 7;
  Listing listing(*b.fn);
  EXPECT_THAT(listing.Referrers(*b.p), ElementsAre(b.add, listing.Instrs(b.blocks[0])[0]));
}

}  // namespace
}  // namespace quarlo::gomodel::ssa
