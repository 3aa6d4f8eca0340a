// Modification between two places of a fixture file loaded through the
// front end, with each option flag on and off.
#include "analyzer/utils/modified_between.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyzer/utils/astutil_fixture_test.h"
#include "gomodel/ast/schema.h"

namespace quarlo::utils {
namespace {

namespace ast = gomodel::ast;
using ::testing::ElementsAre;
using testing::FindFunc;
using testing::FixturePackage;
using testing::IsUseCall;
using testing::NewFixtureContext;

// kAllOptions sets every option bit, the most cautious scan, for cases whose false answer must
// hold even then.
constexpr unsigned kAllOptions = MethodCallOnTarget | MethodCallOnTargetSelector |
                                 TargetAsArgument | LockOrWaitCall | PlainFunctionCall |
                                 FunctionValueArgument | FieldOfTarget | ChannelReceive;

// A bare call accepted by IsUseCall marks, in a fixture function, where the target is named and
// where the span ends.
bool isUseStmt(const ast::Stmt* stmt) {
  const auto* expr = ast::As<ast::ExprStmt>(stmt);
  return expr != nullptr && IsUseCall(expr->X);
}

// fixtureCase is a mod_ or block_ function of the fixture, taken apart into
// its target and its span.
struct fixtureCase {
  // ctx is owned here; target, start and end point into the fixture package's syntax.
  std::unique_ptr<analysis::RuleContext> ctx;
  const ast::Expr* target = nullptr;
  const ast::Stmt* start = nullptr;
  const ast::Stmt* end = nullptr;

  // The first use call's first argument is the target and the span starts at the statement after
  // it; it throws when no statement follows that call or the call has no arguments.
  explicit fixtureCase(const std::string& name) {
    const auto& pkg = FixturePackage("example.com/astutil");
    auto [fn, file] = FindFunc(pkg, name);
    ctx = NewFixtureContext(pkg, *file);
    const auto& body = fn->Body->List;
    size_t first = 0;
    while (first < body.size() && !isUseStmt(body[first])) ++first;
    // This covers both a body without a use call (first equals the size) and a use call that is
    // the last statement.
    if (first + 1 >= body.size()) throw std::runtime_error(name + " has no span");
    const auto& args = ast::As<ast::CallExpr>(ast::As<ast::ExprStmt>(body[first])->X)->Args;
    if (args.empty()) throw std::runtime_error(name + " has no target");
    target = args[0];
    start = body[first + 1];
    // A block_ function takes one statement as the whole span, so start and end are the same node.
    if (name.starts_with("block_")) {
      end = start;
      return;
    }
    // The span runs to the statement before the next use call, or to the body's end: for use(x); x
    // = 1; x++; use(x), first is 0, start is body[1], last grows to 2 and end is the increment.
    size_t last = first + 1;
    while (last + 1 < body.size() && !isUseStmt(body[last + 1])) ++last;
    end = body[last];
  }
};

struct modCase {
  std::string name;
  unsigned options;
  bool modified;
};

void PrintTo(const modCase& c, std::ostream* os) { *os << c.name << " with options " << c.options; }

// A fixture function appears with several option sets, so the option bits are appended to keep
// test names unique, as mod_reset_1 for MethodCallOnTarget.
std::string caseName(const ::testing::TestParamInfo<modCase>& info) {
  return info.param.name + "_" + std::to_string(info.param.options);
}

class IsModifiedBetweenCase : public ::testing::TestWithParam<modCase> {};

TEST_P(IsModifiedBetweenCase, AnswersForTheSpan) {
  const modCase& c = GetParam();
  // Each case builds its own fixtureCase, so the context changes made by other tests cannot reach
  // it.
  fixtureCase f(c.name);
  EXPECT_EQ(IsModifiedBetween(*f.target, *f.start, *f.end, *f.ctx, c.options), c.modified);
}

// A function listed with 0 and again with one option shows that this option alone changes the
// answer, as mod_sscan going from false to true with TargetAsArgument.
INSTANTIATE_TEST_SUITE_P(
    Fixture, IsModifiedBetweenCase,
    ::testing::Values(
        // Assignments and increments of the target itself.
        modCase{"mod_assign", 0, true}, modCase{"mod_inc", 0, true},
        modCase{"mod_addAssign", 0, true}, modCase{"mod_redeclare", 0, true},
        modCase{"mod_index", 0, true}, modCase{"mod_funcLiteral", 0, true},
        modCase{"mod_otherVariable", kAllOptions, false}, modCase{"mod_afterSpan", 0, false},
        // Pointers handed to calls.
        modCase{"mod_pointerParam", 0, true}, modCase{"mod_interfaceParam", 0, true},
        modCase{"mod_interfaceParamValue", 0, false},
        modCase{"mod_interfaceParamValue", TargetAsArgument, true}, modCase{"mod_sscan", 0, false},
        modCase{"mod_sscan", TargetAsArgument, true}, modCase{"mod_sscanMore", 0, false},
        modCase{"mod_sscanMore", TargetAsArgument, true}, modCase{"mod_variadicPointers", 0, false},
        modCase{"mod_conversion", 0, true}, modCase{"mod_nestedCall", 0, true},
        modCase{"mod_parenCallee", TargetAsArgument | MethodCallOnTarget | FieldOfTarget, false},
        // Method calls on the target and its selectors.
        modCase{"mod_reset", 0, false}, modCase{"mod_reset", MethodCallOnTarget, true},
        modCase{"mod_field", 0, true}, modCase{"mod_otherField", 0, false},
        modCase{"mod_otherField", FieldOfTarget, true}, modCase{"mod_fieldMethod", 0, false},
        modCase{"mod_fieldMethod", MethodCallOnTarget, false},
        modCase{"mod_fieldMethod", MethodCallOnTargetSelector, true},
        // Calls that may change anything.
        modCase{"mod_lock", 0, false}, modCase{"mod_lock", LockOrWaitCall, true},
        modCase{"mod_wait", LockOrWaitCall, true}, modCase{"mod_rlock", LockOrWaitCall, false},
        modCase{"mod_plainCall", 0, false}, modCase{"mod_plainCall", PlainFunctionCall, true},
        modCase{"mod_methodCall", PlainFunctionCall, false},
        modCase{"mod_functionArgument", 0, false},
        modCase{"mod_functionArgument", FunctionValueArgument, true},
        modCase{"mod_receive", 0, false}, modCase{"mod_receive", ChannelReceive, true},
        // One block as the whole span.
        modCase{"block_nestedFunc", 0, true}, modCase{"block_other", 0, false}),
    caseName);

// Without TypesInfo no identifier resolves to an object, so even a plain assignment is not found,
// while a receive needs no types and still counts under ChannelReceive.
TEST(IsModifiedBetween, WithoutTypeInformationNothingIsATarget) {
  fixtureCase f("mod_assign");
  f.ctx->TypesInfo = nullptr;
  EXPECT_FALSE(IsModifiedBetween(*f.target, *f.start, *f.end, *f.ctx, 0));
  fixtureCase receive("mod_receive");
  receive.ctx->TypesInfo = nullptr;
  EXPECT_TRUE(IsModifiedBetween(*receive.target, *receive.start, *receive.end, *receive.ctx,
                                ChannelReceive));
}

TEST(IsModifiedBetween, StartOutsideTheContextsFileScansNothing) {
  fixtureCase f("mod_assign");
  // With the parent map cleared no File lies above start, so both functions return without
  // visiting anything, even with every option set.
  f.ctx->Parents.clear();
  EXPECT_FALSE(IsModifiedBetween(*f.target, *f.start, *f.end, *f.ctx, kAllOptions));
  int calls = 0;
  InspectNodesBetween(*f.start, *f.end, *f.ctx, [&calls](const ast::Node&) {
    ++calls;
    return true;
  });
  EXPECT_EQ(calls, 0);
}

// inspectedKinds records the kind of each visited node; with intoAssignments false it declines to
// descend into assignment statements, showing that fn's return value prunes children.
std::vector<std::string> inspectedKinds(const fixtureCase& f, const ast::Node& start,
                                        const ast::Node& end, bool intoAssignments) {
  std::vector<std::string> kinds;
  InspectNodesBetween(start, end, *f.ctx, [&](const ast::Node& n) {
    kinds.emplace_back(ast::KindName(n.kind()));
    return intoAssignments || !ast::Is<ast::AssignStmt>(&n);
  });
  return kinds;
}

TEST(InspectNodesBetween, HandsOnlyNodesWhollyInTheSpanInSourceOrder) {
  // x, y := 0, 0 and use(x), the first two statements of block_other.
  fixtureCase f("block_other");
  // The parent of start is the function's body block, so body indexes its statements directly.
  const auto& body = ast::As<ast::BlockStmt>(f.ctx->Parent(*f.start))->List;
  // The assignment's two left-hand identifiers and two literals follow it, then the call
  // statement, its call, the callee and the argument.
  EXPECT_THAT(inspectedKinds(f, *body[0], *body[1], true),
              ElementsAre("AssignStmt", "Ident", "Ident", "BasicLit", "BasicLit", "ExprStmt",
                          "CallExpr", "Ident", "Ident"));
  // Without descending into the assignment its operands vanish, yet the next statement is still
  // visited in full.
  EXPECT_THAT(inspectedKinds(f, *body[0], *body[1], false),
              ElementsAre("AssignStmt", "ExprStmt", "CallExpr", "Ident", "Ident"));
  // One statement: the statement and what it holds.
  EXPECT_THAT(inspectedKinds(f, *body[1], *body[1], true),
              ElementsAre("ExprStmt", "CallExpr", "Ident", "Ident"));
}

}  // namespace
}  // namespace quarlo::utils
