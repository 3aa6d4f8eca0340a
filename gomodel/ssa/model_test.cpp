// The SSA model of the fixture module testdata/flow, loaded through the real
// front end: the shapes that the SSA rules look at, with their debug
// references and their links to the syntax and the type information.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gomodel/ast/ast.h"
#include "gomodel/frontendRunner/runner.h"
#include "gomodel/ssa/body_lease.h"
#include "gomodel/ssa/listing.h"
#include "gomodel/ssa/print.h"
#include "gomodel/ssa/program.h"
#include "gomodel/ssa/source.h"
#include "gomodel/types/constant/value.h"
#include "gomodel/types/info.h"
#include "tests/testutil/process.h"

namespace quarlo::gomodel::ssa {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Loads the fixture once through the front-end binary. The released module is never freed, so
// every function, listing and pointer taken from it stays valid for all tests. The failure message
// is built only when Err is not null.
const packages::LoadedModule& flow() {
  static const packages::LoadedModule* module = [] {
    frontendRunner::CancelToken cancel;
    frontendRunner::LoadResult r = frontendRunner::LoadModule(
        testutil::BinPath("quarlo-golang-frontend"),
        testutil::SourcePath("gomodel/ssa/testdata/flow"), cancel, [](std::string_view) {});
    EXPECT_EQ(r.Err, nullptr) << r.Err->Error();
    return r.Module.release();
  }();
  return *module;
}

// Searches linearly by printed name, such as "example.com/flow.rewritten" or
// "(*example.com/flow.pair).String". It returns nullptr when there is no program or no match,
// which the tests assert against.
const Function* function(std::string_view name) {
  const packages::LoadedModule& m = flow();
  if (m.SsaProg == nullptr) return nullptr;
  for (const Function* fn : m.SsaProg->Functions) {
    if (fn->String() == name) return fn;
  }
  return nullptr;
}

// listing is fn's body as go/ssa lists it, kept to the end of the tests so
// that the DebugRefs met in it stay valid.
const Listing& listing(const Function& fn) {
  // Keeps one Listing per function, built on first use and never dropped, so the DebugRefs and
  // referrer lists it hands out stay alive.
  static std::map<const Function*, std::unique_ptr<Listing>> listings;
  std::unique_ptr<Listing>& l = listings[&fn];
  if (l == nullptr) l = std::make_unique<Listing>(fn);
  return *l;
}

template <typename T>
std::vector<const T*> instructions(const Function& fn) {
  std::vector<const T*> found;
  for (const BasicBlock* b : fn.Blocks) {
    for (const Instruction* instr : listing(fn).Instrs(*b)) {
      if (const auto* t = As<T>(instr)) found.push_back(t);
    }
  }
  return found;
}

int line(const token::Pos pos) { return flow().FSet.Position(pos).Line; }

// identRefs lists the value debug references of the identifiers named name.
std::vector<const DebugRef*> identRefs(const Function& fn, std::string_view name) {
  std::vector<const DebugRef*> refs;
  for (const DebugRef* ref : instructions<DebugRef>(fn)) {
    const auto* id = ast::As<ast::Ident>(ref->Expr);
    if (id != nullptr && id->Name == name && !ref->IsAddr) refs.push_back(ref);
  }
  return refs;
}

// This is also true for an empty list. That is why the tests pair it with a separate check that
// the list is non-empty or that CodeReferrers is empty.
bool onlyDebugRefs(const std::vector<const Instruction*>& refs) {
  return std::all_of(refs.begin(), refs.end(),
                     [](const Instruction* r) { return r->kind() == Kind::DebugRef; });
}

// Finds a loaded package by its ID, or returns nullptr when none matches.
const packages::Package* rootPackage(std::string_view id) {
  for (const packages::Package* p : flow().Pkgs) {
    if (p->ID == id) return p;
  }
  return nullptr;
}

// bodyText is fn's body as printed, with the position and the value of
// each debug reference.
std::string bodyText(const Function& fn, const token::FileSet& fset) {
  std::string out;
  WriteFunction(out, fn, fset);
  for (const BasicBlock* b : fn.Blocks) {
    for (const DebugRefEntry& ref : b->DebugRefs()) {
      const Value* v = fn.DebugRefValue(ref);
      out += "ref " + fset.Position(ref.Expr()->Pos()).String() + " " +
             (v != nullptr ? v->Name() : "-") + (ref.IsAddr() ? " addr\n" : "\n");
    }
  }
  return out;
}

// The analyzer keeps bodies encoded and reads each one for the walk of its
// file: what it reads is the body that reading it at once gives.
TEST(SsaModel, KeptBodiesReadAsTheStreamDoes) {
  // Loads the same fixture again with bodies kept encoded, and compares it with the eagerly read
  // load from flow().
  frontendRunner::CancelToken cancel;
  snapshot::ReadOptions options;
  options.KeepBodiesEncoded = true;
  frontendRunner::PartsResult kept = frontendRunner::LoadModuleParts(
      testutil::BinPath("quarlo-golang-frontend"),
      testutil::SourcePath("gomodel/ssa/testdata/flow"), 0, cancel, [](std::string_view) {},
      nullptr, nullptr, options);
  ASSERT_EQ(kept.Err, nullptr) << kept.Err->Error();
  // The fixture module is expected to come back as a single part.
  ASSERT_EQ(kept.Parts.size(), 1u);
  const packages::LoadedModule& lazy = *kept.Parts[0];
  const Program& want = *flow().SsaProg;
  const Program& got = *lazy.SsaProg;
  ASSERT_EQ(got.Functions.size(), want.Functions.size());
  size_t bodies = 0;
  for (size_t i = 0; i < got.Functions.size(); ++i) {
    EXPECT_EQ(got.Functions[i]->HasBody(), want.Functions[i]->HasBody());
    // Keeping bodies encoded means that loading reads none of them.
    EXPECT_FALSE(got.Functions[i]->BodyRead()) << got.Functions[i]->String();
  }
  // Bodies are printed only after this lease over all of got exists; the loop above checked that
  // none was read before it.
  BodyLease all = BodyLease::All(got);
  for (size_t i = 0; i < got.Functions.size(); ++i) {
    const Function& fn = *got.Functions[i];
    // Functions are matched by index, so both loads must list them in the same order; comparing
    // the names confirms it.
    ASSERT_EQ(fn.String(), want.Functions[i]->String());
    if (!fn.HasBody()) continue;
    ++bodies;
    EXPECT_EQ(bodyText(fn, lazy.FSet), bodyText(*want.Functions[i], flow().FSet)) << fn.String();
  }
  // Guards against the comparison passing vacuously on a load with few bodies.
  EXPECT_GT(bodies, 20u);
}

TEST(SsaModel, ParameterAssignedBeforeUse) {
  const Function* fn = function("example.com/flow.rewritten");
  ASSERT_NE(fn, nullptr);
  ASSERT_EQ(fn->Params.size(), 1u);
  const Parameter* n = fn->Params[0];
  EXPECT_EQ(n->Name(), "n");
  // Every referrer of n is a DebugRef, so the incoming value is never read.
  EXPECT_TRUE(onlyDebugRefs(listing(*fn).Referrers(*n))) << "the incoming value is never used";
  EXPECT_TRUE(n->CodeReferrers().empty());

  std::vector<const DebugRef*> refs = identRefs(*fn, "n");
  ASSERT_EQ(refs.size(), 2u);
  for (const DebugRef* ref : refs) {
    EXPECT_EQ(ref->Object(), n->Object());
    const auto* c = As<Const>(ref->X);
    ASSERT_NE(c, nullptr) << "n stands for the constant assigned to it";
    ASSERT_NE(c->Value, nullptr);
    EXPECT_EQ(c->Value->Int64Val(), 5);
  }
  EXPECT_EQ(line(refs[0]->Pos()), 10);
  EXPECT_EQ(line(refs[1]->Pos()), 11);

  // The parameter's object is the one the type checker defined for its name.
  const auto* decl = ast::As<ast::FuncDecl>(fn->Syntax());
  ASSERT_NE(decl, nullptr);
  const ast::Ident* name = decl->Type->Params->List[0]->Names[0];
  const packages::Package* pkg = rootPackage("example.com/flow");
  ASSERT_NE(pkg, nullptr);
  ASSERT_NE(pkg->TypesInfo, nullptr);
  auto def = pkg->TypesInfo->Defs.find(name);
  ASSERT_NE(def, pkg->TypesInfo->Defs.end());
  EXPECT_EQ(def->second, n->Object());
  // Defs.at throws if the function's name has no definition.
  EXPECT_EQ(fn->Object(), pkg->TypesInfo->Defs.at(decl->Name));

  // The debug reference names the very node of the file's tree: n in n = 5.
  const auto* assign = ast::As<ast::AssignStmt>(decl->Body->List[0]);
  ASSERT_NE(assign, nullptr);
  EXPECT_EQ(refs[0]->Expr, assign->Lhs[0]);
}

TEST(SsaModel, VariableOverwrittenBeforeUse) {
  const Function* fn = function("example.com/flow.overwritten");
  ASSERT_NE(fn, nullptr);
  std::vector<const DebugRef*> refs = identRefs(*fn, "x");
  // One reference is expected for each of x :=, x = and use(x), in that order.
  ASSERT_EQ(refs.size(), 3u);  // x :=, x =, use(x)
  EXPECT_EQ(refs[0]->Object(), refs[1]->Object());
  EXPECT_EQ(refs[1]->Object(), refs[2]->Object());
  const auto* first = As<Call>(refs[0]->X);
  const auto* second = As<Call>(refs[1]->X);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(refs[2]->X, refs[1]->X) << "the use reads the second value";
  EXPECT_EQ(first->Call.StaticCallee(), function("example.com/flow.compute"));
  // The first call's value has referrers, but only debug ones, and no code referrers: it is
  // overwritten without being used.
  EXPECT_TRUE(onlyDebugRefs(listing(*fn).Referrers(*first))) << "the first value is never used";
  EXPECT_FALSE(listing(*fn).Referrers(*first).empty()) << "x := refers to it";
  EXPECT_TRUE(first->CodeReferrers().empty());
  EXPECT_FALSE(onlyDebugRefs(listing(*fn).Referrers(*second)));
  EXPECT_FALSE(second->CodeReferrers().empty());
}

TEST(SsaModel, ClosuresCaptureFreeVariables) {
  const Function* outer = function("example.com/flow.closures");
  const Function* add = function("example.com/flow.closures$1");
  const Function* result = function("example.com/flow.closures$2");
  ASSERT_NE(outer, nullptr);
  ASSERT_NE(add, nullptr);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(add->Parent(), outer);
  EXPECT_EQ(result->Parent(), outer);
  // Anonymous functions are listed in $1, $2 order.
  EXPECT_THAT(outer->AnonFuncs(), ::testing::ElementsAre(add, result));
  std::vector<std::string_view> names;
  for (const FreeVar* fv : add->FreeVars()) names.push_back(fv->Name());
  EXPECT_THAT(names, ::testing::UnorderedElementsAre("count", "base"));
  ASSERT_EQ(result->FreeVars().size(), 1u);
  EXPECT_EQ(result->FreeVars()[0]->Name(), "add");

  // These come in listing order, so the first MakeClosure builds closures$1.
  std::vector<const MakeClosure*> closures = instructions<MakeClosure>(*outer);
  ASSERT_EQ(closures.size(), 2u);
  EXPECT_EQ(closures[0]->Fn, add);
  // A closure binds one value per free variable of its function.
  EXPECT_EQ(closures[0]->Bindings.size(), add->FreeVars().size());
  EXPECT_THAT(add->CodeReferrers(), Contains(closures[0]));
  EXPECT_THAT(listing(*outer).Referrers(*add), Contains(closures[0]));
  for (const FreeVar* fv : add->FreeVars()) {
    EXPECT_EQ(fv->Parent(), add);
    // Each captured variable is read by code inside the closure.
    EXPECT_FALSE(fv->CodeReferrers().empty()) << fv->Name();
  }
}

TEST(SsaModel, DeferAndRecover) {
  const Function* fn = function("example.com/flow.recovered");
  const Function* handler = function("example.com/flow.recovered$1");
  ASSERT_NE(fn, nullptr);
  ASSERT_NE(handler, nullptr);
  EXPECT_NE(fn->Recover(), nullptr);
  std::vector<const Defer*> defers = instructions<Defer>(*fn);
  ASSERT_EQ(defers.size(), 1u);
  EXPECT_EQ(defers[0]->Call.StaticCallee(), handler);
  EXPECT_FALSE(instructions<RunDefers>(*fn).empty());
  EXPECT_FALSE(instructions<Panic>(*fn).empty());
  bool callsRecover = false;
  // The handler counts as calling recover when any of its calls has the builtin recover as its
  // callee value.
  for (const Call* c : instructions<Call>(*handler)) {
    const auto* b = As<Builtin>(c->Call.Value);
    callsRecover = callsRecover || (b != nullptr && b->Name() == "recover");
  }
  EXPECT_TRUE(callsRecover);
}

TEST(SsaModel, RangeLoops) {
  const Function* fn = function("example.com/flow.ranges");
  const Function* body = function("example.com/flow.ranges$1");
  ASSERT_NE(fn, nullptr);
  ASSERT_NE(body, nullptr);
  std::vector<const Next*> nexts = instructions<Next>(*fn);
  // Only the map loop and the string loop use Next, one of each, in either order.
  ASSERT_EQ(nexts.size(), 2u) << "the map and the string";
  EXPECT_THAT((std::vector<bool>{nexts[0]->IsString, nexts[1]->IsString}),
              ::testing::UnorderedElementsAre(false, true));
  EXPECT_EQ(instructions<Range>(*fn).size(), 2u);
  // The range-over-func loop body becomes a synthetic child function whose Syntax is the
  // RangeStmt.
  EXPECT_EQ(body->Synthetic, "range-over-func yield");
  EXPECT_EQ(body->Parent(), fn);
  ASSERT_NE(body->Syntax(), nullptr);
  EXPECT_EQ(body->Syntax()->kind(), ast::NodeKind::RangeStmt);
  EXPECT_FALSE(instructions<Phi>(*fn).empty()) << "the loop counters";
}

TEST(SsaModel, GenericInstantiations) {
  const Function* generic = function("example.com/flow.Sum");
  const Function* ints = function("example.com/flow.Sum[int]");
  ASSERT_NE(generic, nullptr);
  ASSERT_NE(ints, nullptr);
  EXPECT_TRUE(generic->Synthetic.empty());
  EXPECT_THAT(std::string(ints->Synthetic), HasSubstr("instantiation wrapper"));
  // The instantiation wrapper has no package but shares the generic function's object, and its
  // only call goes to the generic body.
  EXPECT_EQ(ints->Pkg, nullptr);
  EXPECT_EQ(ints->Object(), generic->Object());
  EXPECT_EQ(flow().SsaProg->FuncValue(generic->Object()), generic);
  std::vector<const Call*> calls = instructions<Call>(*ints);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0]->Call.StaticCallee(), generic);
  const Function* get = function("(*example.com/flow.Box[T]).Get");
  ASSERT_NE(get, nullptr) << "generic methods are in the program";
  EXPECT_FALSE(get->Blocks.empty());
}

TEST(SsaModel, MethodDeclaredInAnotherFile) {
  const packages::Package* pkg = rootPackage("example.com/flow");
  ASSERT_NE(pkg, nullptr);
  ASSERT_NE(pkg->SsaPkg, nullptr);
  EXPECT_EQ(pkg->SsaPkg->Source, pkg);
  EXPECT_EQ(pkg->SsaPkg->Pkg, pkg->Types);
  const ssa::Type* pair = pkg->SsaPkg->Type("pair");
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(line(pair->Object->Pos()), 8);

  // The map is keyed by file path. Its operator[] inserts an empty list for an absent file, so
  // lookups of unfiled files see an empty list.
  FunctionsByFile byFile = GroupSourceFunctionsByFile(pkg->SsaPkg, &flow().FSet);
  std::string dir = testutil::SourcePath("gomodel/ssa/testdata/flow");
  const Function* str = function("(*example.com/flow.pair).String");
  ASSERT_NE(str, nullptr);
  EXPECT_THAT(byFile[dir + "/methods.go"], Contains(str));
  EXPECT_THAT(byFile[dir + "/types.go"], Not(Contains(str)));
  EXPECT_THAT(byFile[dir + "/values.go"], Contains(function("example.com/flow.rewritten")));
  // Positions are taken with line directives applied.
  const Function* templ = function("example.com/flow.fromTemplate");
  ASSERT_NE(templ, nullptr);
  EXPECT_THAT(byFile[dir + "/generated.tmpl"], ::testing::ElementsAre(templ));
  EXPECT_THAT(byFile[dir + "/directive.go"], ::testing::IsEmpty());
  size_t filed = 0;
  // Only top-level functions are filed; anonymous ones would have a parent.
  for (const auto& [file, fns] : byFile) {
    for (const Function* fn : fns) {
      EXPECT_EQ(fn->Parent(), nullptr) << fn->String() << " is anonymous";
      ++filed;
    }
  }
  std::vector<const Function*> all;
  for (const auto& [file, fns] : byFile) all.insert(all.end(), fns.begin(), fns.end());
  // Sorting by address brings duplicates together, so unique can catch a function filed under two
  // files.
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::unique(all.begin(), all.end()), all.end()) << "each function is filed once";
  EXPECT_EQ(filed, all.size());
}

// WriteFunction writes go/ssa's text form: header comments, the signature, and each debug
// reference as a "; var ... @ line:col is value" line.
TEST(SsaModel, ListingLooksLikeGoSsa) {
  const Function* fn = function("example.com/flow.rewritten");
  ASSERT_NE(fn, nullptr);
  std::string listing;
  WriteFunction(listing, *fn, flow().FSet);
  EXPECT_THAT(listing, HasSubstr("# Name: example.com/flow.rewritten\n"));
  EXPECT_THAT(listing, HasSubstr("# Package: example.com/flow\n"));
  EXPECT_THAT(listing, HasSubstr("func rewritten(n int) int:\n"));
  EXPECT_THAT(listing, HasSubstr("\t; var n int @ 10:2 is 5:int\n"));
  EXPECT_THAT(listing, HasSubstr("\treturn 5:int\n"));
}

}  // namespace
}  // namespace quarlo::gomodel::ssa
