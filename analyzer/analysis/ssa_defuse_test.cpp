// The def-use facts over the SSA form of the fixture's defuse.go, built by
// the real front end: which value each expression stands for, which values
// "_ =" throws away, and which values are used. Each case also checks the
// shape of the SSA it relies on, so that a change in how the form is built
// cannot make a case pass without testing anything.
#include "analyzer/analysis/ssa_defuse.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "analyzer/analysis/facts_test_support.h"
#include "gomodel/ssa/instructions.h"
#include "gomodel/ssa/listing.h"
#include "gomodel/types/info.h"
#include "gomodel/types/object.h"

namespace quarlo::analysis {
namespace {

namespace ast = gomodel::ast;
namespace ssa = gomodel::ssa;
using ::testing::UnorderedElementsAreArray;

// ssaFunction finds a fixture function by name, "f$1" being the first
// function literal of f.
const ssa::Function& ssaFunction(const std::string& name) {
  size_t dollar = name.find('$');
  const ssa::Function& outer = testing::FactsFunction(name.substr(0, dollar));
  if (dollar == std::string::npos) return outer;
  size_t index = std::stoul(name.substr(dollar + 1)) - 1;
  if (index >= outer.AnonFuncs().size()) throw std::runtime_error("no function " + name);
  return *outer.AnonFuncs()[index];
}

const ast::BlockStmt& bodyOf(const ssa::Function& fn) {
  if (const auto* decl = ast::As<ast::FuncDecl>(fn.Syntax())) return *decl->Body;
  if (const auto* lit = ast::As<ast::FuncLit>(fn.Syntax())) return *lit->Body;
  throw std::runtime_error("no body for " + std::string(fn.String()));
}

// identIn is the occurrence-th (from 0) identifier named name in fn's body,
// outside the function literals it holds (they are functions of their own).
const ast::Ident& identIn(const ssa::Function& fn, const std::string& name, int occurrence) {
  const ast::Ident* found = nullptr;
  int seen = 0;
  ast::Inspect(&bodyOf(fn), [&](const ast::Node* n) {
    if (ast::Is<ast::FuncLit>(n)) return false;
    const auto* id = ast::As<ast::Ident>(n);
    if (found == nullptr && id != nullptr && id->Name == name && seen++ == occurrence) found = id;
    return true;
  });
  if (found == nullptr)
    throw std::runtime_error("no identifier " + name + " in " + std::string(fn.String()));
  return *found;
}

// debugRefsOf lists the debug references of fn to e, of values and
// addresses, as go/ssa lists them in listing.
std::vector<const ssa::DebugRef*> debugRefsOf(const ssa::Listing& listing, const ssa::Function& fn,
                                              const ast::Expr* e) {
  std::vector<const ssa::DebugRef*> refs;
  for (const ssa::BasicBlock* block : fn.Blocks) {
    for (const ssa::Instruction* instr : listing.Instrs(*block)) {
      const auto* ref = ssa::As<ssa::DebugRef>(instr);
      if (ref != nullptr && ref->Expr == e) refs.push_back(ref);
    }
  }
  return refs;
}

struct defuseFixture : ::testing::Test {
  const ExprValues& refs(const ssa::Function& fn) { return s.ctx.Facts<ExprValues>(fn); }
  testing::SsaContext s;
};

// refCase is an identifier of a fixture function and what its value
// reference must say: the kind of the value and the block that records it
// ("" for no reference kept).
struct refCase {
  std::string fn;
  std::string ident;
  int occurrence;
  std::string kind;
  std::string block;
};

TEST_F(defuseFixture, EachExpressionHasTheValueItsDebugReferenceRecords) {
  const std::vector<refCase> cases = {
      {"loopSum", "s", 0, "Const", "entry"},   // s := 0
      {"loopSum", "i", 1, "Phi", "for.loop"},  // i < n
      {"loopSum", "n", 0, "Parameter", "for.loop"},
      {"loopSum", "s", 1, "BinOp", "for.body"},  // s += i, the new value
      {"loopSum", "i", 3, "Phi", "for.body"},    // s += i
      {"loopSum", "s", 2, "Phi", "for.done"},    // return s
      {"overwrite", "n", 0, "Const", "entry"},   // n = 5
      {"overwrite", "n", 1, "Const", "entry"},   // return n
      {"readParam", "n", 0, "Parameter", "entry"},
      {"capture$1", "x", 0, "UnOp", "entry"},  // a load through the free variable
      {"assignCaptured", "x", 1, "Const", "entry"},
      // p lives in memory: it has address references only.
      {"addressTaken", "p", 0, "", ""},
      {"addressTaken", "p", 1, "", ""},
      // p.a = compute() has both; the value reference is kept.
      {"addressTaken", "a", 0, "Call", "entry"},
  };
  for (const refCase& c : cases) {
    SCOPED_TRACE(c.fn + ": " + c.ident + " #" + std::to_string(c.occurrence));
    const ssa::Function& fn = ssaFunction(c.fn);
    ssa::Listing listing(fn);
    const ast::Ident& id = identIn(fn, c.ident, c.occurrence);
    ASSERT_FALSE(debugRefsOf(listing, fn, &id).empty())
        << "the fixture has no debug reference to it";
    const ExprValue* ref = refs(fn).Lookup(&id);
    if (c.kind.empty()) {
      EXPECT_EQ(ref, nullptr);
      continue;
    }
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->Expr, &id);
    EXPECT_EQ(ssa::KindName(ref->Value->kind()), c.kind);
    EXPECT_EQ(ref->Block->Comment, c.block);
    EXPECT_EQ(ref->Object, testing::FactsPackage().TypesInfo->ObjectOf(&id));
    const auto* at =
        ssa::As<ssa::DebugRef>(listing.Instrs(*ref->Block)[static_cast<size_t>(ref->Index)]);
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(at->Expr, &id);
    EXPECT_EQ(at->X, ref->Value);
  }
}

TEST_F(defuseFixture, AnAddressReferenceIsNotAValueReference) {
  const ssa::Function& fn = ssaFunction("addressTaken");
  const ast::Ident& a = identIn(fn, "a", 0);
  ssa::Listing listing(fn);
  std::vector<const ssa::DebugRef*> all = debugRefsOf(listing, fn, &a);
  ASSERT_TRUE(std::any_of(all.begin(), all.end(), [](const auto* r) { return r->IsAddr; }));
  const ExprValue* ref = refs(fn).Lookup(&a);
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(
      ssa::As<ssa::DebugRef>(listing.Instrs(*ref->Block)[static_cast<size_t>(ref->Index)])->IsAddr,
      false);
}

TEST_F(defuseFixture, AllListsTheReferencesInBlockAndInstructionOrder) {
  const ssa::Function& fn = ssaFunction("branches");
  const std::vector<ExprValue>& all = refs(fn).All();
  ASSERT_GT(all.size(), 5u);
  for (size_t i = 1; i < all.size(); ++i) {
    const ExprValue& a = all[i - 1];
    const ExprValue& b = all[i];
    EXPECT_TRUE(a.Block->Index < b.Block->Index || (a.Block == b.Block && a.Index < b.Index))
        << "reference " << i;
  }
}

// An ambiguous expression (two references with two values) is not something
// go/ssa builds for the fixture's code, so the function here is made by hand.
TEST(ExprValues, AnExpressionReferredToWithTwoValuesIsLeftOut) {
  gomodel::arena::Arena arena;
  auto ident = [&arena](const char* name) {
    auto* id = ast::NewNode<ast::Ident>(arena);
    id->Name = name;
    return id;
  };
  ast::Ident* once = ident("once");
  ast::Ident* sameTwice = ident("same");
  ast::Ident* twoValues = ident("two");
  auto* paren = ast::NewNode<ast::ParenExpr>(arena);
  paren->X = once;
  const ssa::Value* a = ssa::New<ssa::Const>(arena);
  const ssa::Value* b = ssa::New<ssa::Const>(arena);
  // The two constants are the function's debug values 0 and 1.
  std::vector<const ssa::Value*> values = {a, b};
  auto ref = [](const ast::Expr* e, uint32_t value, uint32_t at, bool addr = false) {
    ssa::DebugRefEntry r;
    r.expr_ = e;
    r.x_ = value << ssa::DebugRefEntry::kTagBits | ssa::DebugRefEntry::kOther;
    r.at_ = at;
    r.object_ = addr ? 1 : 0;
    return r;
  };
  std::vector<ssa::DebugRefEntry> entries = {
      ref(sameTwice, 0, 0),  ref(twoValues, 0, 1),  // block 0
      ref(once, 1, 0, true), ref(twoValues, 1, 1), ref(once, 0, 2), ref(sameTwice, 0, 3)};
  auto* fn = ssa::New<ssa::Function>(arena);
  ssa::BasicBlock b0, b1;
  b0.Index = 0;
  b0.parent_ = fn;
  b1.Index = 1;
  b1.parent_ = fn;
  b1.debugStart_ = 2;
  std::vector<const ssa::BasicBlock*> blocks = {&b0, &b1};
  fn->Blocks = blocks;
  ssa::BodyTables tables;
  tables.debugRefs_ = entries;
  tables.debugValues_ = values.data();
  fn->tables_ = &tables;

  RuleContext file;
  SsaRuleContext ctx(file, nullptr, nullptr);
  const ExprValues& refs = ctx.Facts<ExprValues>(*fn);
  EXPECT_EQ(refs.Lookup(twoValues), nullptr);
  ASSERT_NE(refs.Lookup(sameTwice), nullptr);
  EXPECT_EQ(refs.Lookup(sameTwice)->Block, &b0);
  EXPECT_EQ(refs.Lookup(sameTwice)->Index, 0);
  ASSERT_NE(refs.Lookup(paren), nullptr) << "a lookup looks through parentheses";
  EXPECT_EQ(refs.Lookup(paren)->Value, a) << "the address reference to once does not count";
  EXPECT_EQ(refs.Lookup(paren)->Index, 2);
  EXPECT_EQ(refs.All().size(), 2u);
}

// orderCase compares the references of two identifiers of one function.
struct orderCase {
  std::string fn;
  std::string first;
  int firstOccurrence;
  std::string second;
  int secondOccurrence;
  bool after;
};

TEST_F(defuseFixture, ARecordedAfterReferenceFollowsInItsBlockOrAlongSuccessorEdges) {
  const std::vector<orderCase> cases = {
      {"overwrite", "n", 0, "n", 1, true},  // n = 5; return n: one block
      {"overwrite", "n", 1, "n", 0, false},
      {"loopSum", "s", 0, "s", 1, true},  // entry, then for.body
      {"loopSum", "s", 1, "s", 2, true},  // for.body leads to for.done
      {"loopSum", "s", 2, "s", 1, false},
      // s += i and i < n: for.body and for.loop lead to each other.
      {"loopSum", "s", 1, "i", 1, true},
      {"loopSum", "i", 1, "s", 1, true},
      // The two arms of an if do not lead to each other.
      {"phiUsed", "x", 1, "x", 2, true},
      {"branches", "x", 1, "x", 2, false},  // x = 1 and x += i
      {"branches", "x", 2, "x", 1, false},
      {"branches", "x", 1, "x", 3, true},  // then return x
  };
  for (const orderCase& c : cases) {
    SCOPED_TRACE(c.fn + ": " + c.first + " #" + std::to_string(c.firstOccurrence) + " then " +
                 c.second + " #" + std::to_string(c.secondOccurrence));
    const ssa::Function& fn = ssaFunction(c.fn);
    const ExprValue* first = refs(fn).Lookup(&identIn(fn, c.first, c.firstOccurrence));
    const ExprValue* second = refs(fn).Lookup(&identIn(fn, c.second, c.secondOccurrence));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(RecordedAfter(s.ctx, *first, *second), c.after);
  }
}

// valueOf picks a value of fn: "param NAME", "freevar NAME", or
// "IDENT OCCURRENCE" for the value an identifier's reference records.
const ssa::Value& valueOf(const ExprValues& refs, const ssa::Function& fn,
                          const std::string& spec) {
  std::istringstream words(spec);
  std::string what, name;
  words >> what >> name;
  if (what == "param" || what == "freevar") {
    for (const ssa::Parameter* p : fn.Params) {
      if (what == "param" && p->Name() == name) return *p;
    }
    for (const ssa::FreeVar* v : fn.FreeVars()) {
      if (what == "freevar" && v->Name() == name) return *v;
    }
    throw std::runtime_error("no " + spec + " in " + std::string(fn.String()));
  }
  const ExprValue* ref = refs.Lookup(&identIn(fn, what, std::stoi(name)));
  if (ref == nullptr) throw std::runtime_error("no value reference for " + spec);
  return *ref->Value;
}

bool hasPhiReferrer(const ssa::Value& v) {
  ssa::ReferrerList refs = v.CodeReferrers();
  return std::any_of(refs.begin(), refs.end(),
                     [](const ssa::Instruction* r) { return ssa::As<ssa::Phi>(r) != nullptr; });
}

// useCase is a value of a fixture function: whether a φ-node refers to it
// (the shape the case stands on), whether only debug references do, and
// whether it is used without and with the function's discarded values.
struct useCase {
  std::string fn;
  std::string value;
  bool phiReferrer;
  bool onlyDebug;
  bool used;
  bool usedCountingDiscards;
};

TEST_F(defuseFixture, AValueIsUsedByAnInstructionOtherThanADebugReferenceOrAnUnusedPhi) {
  const std::vector<useCase> cases = {
      // n = 5 replaces the parameter before anything reads it.
      {"overwrite", "param n", false, true, false, false},
      {"readParam", "param n", false, false, true, true},
      // _ = v: only debug references, but the value is thrown away on purpose.
      {"discard", "v 0", false, true, false, true},
      // x := compute() reaches only a φ that only "_ = x" refers to.
      {"phiUnused", "x 0", true, false, false, true},
      {"phiUnused", "x 2", false, true, false, true},
      {"phiUsed", "x 0", true, false, true, true},
      // A φ cycle through the loop that nothing but "_ = x" reads.
      {"phiCycle", "x 0", true, false, false, true},
      // s += i feeds the loop's φ, which return s reads.
      {"loopSum", "s 1", true, false, true, true},
      {"loopSum", "s 2", false, false, true, true},
      // Captured values: stored into the variable the literal reads.
      {"capture", "x 0", false, false, true, true},
      {"capture$1", "freevar x", false, false, true, true},
      {"capture$1", "freevar y", false, false, true, true},
      {"capture$1", "x 0", false, false, true, true},
      {"capture$1", "y 0", false, true, false, true},
  };
  for (const useCase& c : cases) {
    SCOPED_TRACE(c.fn + ": " + c.value);
    const ssa::Function& fn = ssaFunction(c.fn);
    const ssa::Value& v = valueOf(refs(fn), fn, c.value);
    EXPECT_EQ(hasPhiReferrer(v), c.phiReferrer);
    EXPECT_EQ(HasOnlyDebugReferrers(v), c.onlyDebug);
    EXPECT_EQ(IsUsed(v), c.used);
    EXPECT_EQ(IsUsed(v, &s.ctx.Facts<DiscardedValues>(fn).Values), c.usedCountingDiscards);
  }
}

TEST_F(defuseFixture, ThePhiCycleLeadsBackToItself) {
  const ssa::Function& fn = ssaFunction("phiCycle");
  const ssa::Value& x = valueOf(refs(fn), fn, "x 0");
  const ssa::Phi* header = nullptr;
  for (const ssa::Instruction* r : x.CodeReferrers()) {
    header = header ? header : ssa::As<ssa::Phi>(r);
  }
  ASSERT_NE(header, nullptr);
  bool cycle = false;
  for (const ssa::Instruction* r : header->CodeReferrers()) {
    const auto* inner = ssa::As<ssa::Phi>(r);
    if (inner == nullptr) continue;
    for (const ssa::Value* edge : inner->Edges) cycle = cycle || edge == header;
  }
  EXPECT_TRUE(cycle);
}

// discardCase names the values that a function assigns to "_", by the
// identifiers whose references record them.
struct discardCase {
  std::string fn;
  std::vector<std::string> values;
};

TEST_F(defuseFixture, DiscardedValuesAreTheValuesAssignedToTheBlankIdentifier) {
  const std::vector<discardCase> cases = {
      {"discard", {"v 1"}},   {"phiUnused", {"x 2"}},
      {"capture", {}},  // the literal's "_ = y" belongs to the literal
      {"capture$1", {"y 0"}}, {"loopSum", {}},
  };
  for (const discardCase& c : cases) {
    SCOPED_TRACE(c.fn);
    const ssa::Function& fn = ssaFunction(c.fn);
    std::vector<const ssa::Value*> want;
    for (const std::string& spec : c.values) want.push_back(&valueOf(refs(fn), fn, spec));
    const ValueSet& got = s.ctx.Facts<DiscardedValues>(fn).Values;
    EXPECT_THAT(std::vector<const ssa::Value*>(got.begin(), got.end()),
                UnorderedElementsAreArray(want));
  }
}

TEST(IsUsed, AValueWithoutReferrersIsNotUsed) {
  gomodel::arena::Arena arena;
  const ssa::Value* c = ssa::New<ssa::Const>(arena);
  EXPECT_TRUE(HasOnlyDebugReferrers(*c));
  EXPECT_FALSE(IsUsed(*c));
  ValueSet counted = {c};
  EXPECT_TRUE(IsUsed(*c, &counted));
}

}  // namespace
}  // namespace quarlo::analysis
