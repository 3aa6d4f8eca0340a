// The SSA records of hand-made streams: one small valid program read into
// the model, and that program with one malformation each, which must end in
// an error naming the problem and its byte offset.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gomodel/ast/ast.h"
#include "gomodel/snapshot/format_gen.h"
#include "gomodel/snapshot/reader.h"
#include "gomodel/ssa/body_lease.h"
#include "gomodel/ssa/listing.h"
#include "gomodel/ssa/print.h"
#include "gomodel/ssa/program.h"
#include "gomodel/types/constant/value.h"

namespace quarlo::gomodel::ssa {
namespace {

using ::testing::HasSubstr;

// wire builds the bytes of a stream.
struct wire {
  std::string b;
  // Writes v as an unsigned LEB128 varint: seven bits per byte, low bits first, with the high bit
  // set on every byte but the last. For example, 300 writes 0xac, then 300 >> 7 = 2 writes 0x02.
  // The do-while still writes one 0x00 byte for zero.
  wire& uv(uint64_t v) {
    do {
      uint8_t c = v & 0x7f;
      v >>= 7;
      b += static_cast<char>(v != 0 ? c | 0x80 : c);
    } while (v != 0);
    return *this;
  }
  // Zigzag-encodes v so that small magnitudes stay short: v << 1 xor the sign spread over all
  // bits. So 0 gives 0, -1 gives 1, 1 gives 2 and -2 gives 3, which uv then writes.
  wire& sv(int64_t v) { return uv(static_cast<uint64_t>(v << 1) ^ static_cast<uint64_t>(v >> 63)); }
  // A length prefix and then the bytes, so an empty string is the single byte 0.
  wire& text(std::string_view s) {
    uv(s.size());
    b += s;
    return *this;
  }
  wire& raw(const std::string& bytes) {
    b += bytes;
    return *this;
  }
};

// The record, member and operand numbers of the SSA sections.
enum : uint64_t { recPackage = 1, recFunctions, recGlobals, recMembers, recBody };
// The eight tags 0 to 7 fit exactly in the three low bits that operand leaves for them.
enum : uint64_t { opNil, opInstr, opParam, opFreeVar, opFunction, opGlobal, opConst, opBuiltin };
// The tag sits in the low three bits and the index above them. For example, operand(opParam, 0) is
// 2, operand(opConst, 0) is 6 and operand(opInstr, 7) is 1 | 56 = 57.
uint64_t operand(uint64_t tag, uint64_t index) { return tag | index << 3; }

// The instruction kinds used below, as the snapshot numbers them.
constexpr uint64_t kAlloc = 1, kPhi = 2, kBinOp = 4, kSelect = 22, kReturn = 29, kDebugRef = 37;

// program describes the records of a stream; each field is one record's
// payload after its kind, so that a case can replace any one of them.
struct program {
  // The first number is the source package index, which the out-of-range case below sets to 3
  // while the stream has one package.
  std::vector<std::string> packages = {wire().uv(0).uv(0).text("p").text("p").b};
  // Two functions: f, and its anonymous function f$1.
  std::string functions = wire()
                              .uv(2)
                              .text("f")
                              .text("p.f")
                              .text("")
                              .uv(0)
                              .uv(1)
                              .uv(0)
                              .uv(0)
                              .uv(0)
                              .uv(0)
                              .text("f$1")
                              .text("p.f$1")
                              .text("")
                              .uv(0)
                              .uv(1)
                              .uv(1)
                              .uv(0)
                              .uv(0)
                              .uv(0)
                              .b;
  // The third number after the name is a type reference, which the type-reference case replaces
  // with 3.
  std::string globals = wire().uv(1).text("g").uv(0).uv(1).uv(0).uv(0).b;
  // Package 0 lists two members, f with kind 1 and g with kind 2. The last number of each is an
  // index, which the global out-of-range case sets to 4.
  std::string members =
      wire().uv(0).uv(2).uv(1).text("f").uv(0).uv(0).uv(2).text("g").uv(0).uv(0).b;
  // One record per body. Cases push a second record, clear them, or replace the first.
  std::vector<std::string> bodies = {validBody()};
  // syntax is the payload of a syntax section before the SSA records, or
  // empty for none.
  std::string syntax;

  // f(x): t0 = x + 1; return t0, with f$1 made and referred to nowhere.
  static std::string validBody() { return body(false, "", 0); }

  // body is validBody with the given instructions in place of its own when
  // custom is set.
  static std::string body(bool custom, const std::string& instrs, uint64_t instrCount,
                          std::optional<uint64_t> local = std::nullopt) {
    wire w;
    w.uv(0);                                          // function f
    w.uv(1).text("x").uv(0).uv(0).uv(0).uv(1).uv(0);  // x, used by instruction 0
    w.uv(0);                                          // no free variables
    w.uv(1).text("entry").uv(0).uv(0).uv(0);          // one block, no edges
    // t0 = x + 1: the BinOp's third number is its referrer count, and its one referrer is
    // instruction 1, the return. Then comes operator 12, which the valid-program test reads back
    // as ADD, and the operands param 0 and const 0.
    if (!custom) {
      w.uv(2);
      w.uv(kBinOp).uv(0).uv(0).uv(1).uv(1).uv(12).uv(operand(opParam, 0)).uv(operand(opConst, 0));
      w.uv(kReturn).uv(0).uv(1).uv(operand(opInstr, 0));
    } else {
      // The count is given apart from the bytes, so a case can claim more instructions than it
      // writes, as the 2^40 case does.
      w.uv(instrCount).raw(instrs);
    }
    w.uv(0);  // no recover block
    // A local is an instruction index that must name an Alloc. validBody's instruction 1 is a
    // Return, so a local of 1 fails.
    if (local.has_value()) {
      w.uv(1).uv(*local);
    } else {
      w.uv(0);  // no locals
    }
    w.uv(1).uv(0).uv(4).uv(0).sv(1);  // the constant 1
    w.uv(0);                          // no builtins
    w.uv(1).uv(1).uv(0);              // f$1, without referrers
    return w.b;
  }

  // Each record becomes its own SSA section, whose length prefix covers the record kind and the
  // payload. Records are written as packages, functions, globals, members, then bodies, the order
  // the out-of-order test shows the reader enforces.
  std::string bytes() const {
    wire w;
    w.raw(std::string(snapshot::kMagic)).uv(snapshot::kVersion);
    if (!syntax.empty()) w.uv(snapshot::kSectionSyntax).uv(syntax.size()).raw(syntax);
    auto section = [&w](uint64_t kind, const std::string& payload) {
      std::string p = wire().uv(kind).raw(payload).b;
      w.uv(snapshot::kSectionSSA).uv(p.size()).raw(p);
    };
    for (const std::string& p : packages) section(recPackage, p);
    section(recFunctions, functions);
    section(recGlobals, globals);
    section(recMembers, members);
    for (const std::string& b : bodies) section(recBody, b);
    w.uv(snapshot::kSectionRoots).uv(1).uv(0);  // no roots
    w.uv(snapshot::kSectionEnd).uv(0);
    return w.b;
  }
};

// readError reads bytes into module, with the bodies kept encoded when
// keepBodies is set, and returns the error's text ("" for none).
std::string readError(const std::string& bytes, packages::LoadedModule& module,
                      bool keepBodies = false) {
  snapshot::MemorySource source(bytes);
  snapshot::ReadOptions options;
  // With bodies kept encoded, each body is still checked as it is read but left for a BodyLease to
  // fill.
  options.KeepBodiesEncoded = keepBodies;
  base::errors::Error err = snapshot::ReadSnapshot(source, module, options);
  return err == nullptr ? "" : err->Error();
}

TEST(SsaDecoder, ReadsAValidProgram) {
  packages::LoadedModule module;
  ASSERT_EQ(readError(program().bytes(), module), "");
  ASSERT_NE(module.SsaProg, nullptr);
  const Program& prog = *module.SsaProg;
  ASSERT_EQ(prog.Packages.size(), 1u);
  const Package& pkg = *prog.Packages[0];
  EXPECT_EQ(pkg.Path, "p");
  const Function* f = pkg.Func("f");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Pkg, &pkg);
  ASSERT_NE(pkg.Var("g"), nullptr);
  EXPECT_EQ(pkg.Var("g")->String(), "p.g");
  EXPECT_EQ(pkg.Func("g"), nullptr) << "a global is not a function member";

  ASSERT_EQ(f->Params.size(), 1u);
  ASSERT_EQ(f->Blocks.size(), 1u);
  const BasicBlock* entry = f->Blocks[0];
  ASSERT_EQ(entry->Code().size(), 2u);
  const auto* add = As<BinOp>(entry->Code()[0]);
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->Op, token::Token::ADD);
  // The operand operand(opParam, 0) resolves to the very Param object of f.
  EXPECT_EQ(add->X, f->Params[0]);
  const auto* one = As<Const>(add->Y);
  ASSERT_NE(one, nullptr);
  ASSERT_NE(one->Value, nullptr);
  EXPECT_EQ(one->Value->Int64Val(), 1);
  EXPECT_EQ(add->Parent(), f);
  // The BinOp record carries no name, so t0 comes from the reader.
  EXPECT_EQ(add->Value::Name(), "t0");

  // The referrer lists in the stream become CodeReferrers: x's one referrer is instruction 0, and
  // the BinOp's is instruction 1.
  ASSERT_EQ(f->Params[0]->CodeReferrers().size(), 1u);
  EXPECT_EQ(f->Params[0]->CodeReferrers()[0], add);
  const auto* ret = As<Return>(entry->Code()[1]);
  ASSERT_NE(ret, nullptr);
  ASSERT_EQ(ret->Results.size(), 1u);
  EXPECT_EQ(ret->Results[0], add->AsValue());
  ASSERT_EQ(add->CodeReferrers().size(), 1u);
  EXPECT_EQ(add->CodeReferrers()[0], ret);

  std::vector<const Value*> ops;
  add->Operands(ops);
  EXPECT_THAT(ops, ::testing::ElementsAre(f->Params[0], one));

  // The body's last part ties function 1, f$1, to f as its anonymous function. Parent checks that
  // it resolves to f.
  ASSERT_EQ(f->AnonFuncs().size(), 1u);
  EXPECT_EQ(f->AnonFuncs()[0]->Parent(), f);
  EXPECT_EQ(f->AnonFuncs()[0]->Name(), "f$1");
  EXPECT_TRUE(entry->Dominates(entry));

  std::string listing;
  // The listing is printed from the decoded body; x's name comes from the parameter record.
  WriteFunction(listing, *f, module.FSet);
  EXPECT_THAT(listing, HasSubstr("# Name: p.f\n"));
  EXPECT_THAT(listing, HasSubstr("\tt0 = x + 1\n"));
  EXPECT_THAT(listing, HasSubstr("\treturn t0\n"));
}

// A body whose only block holds the given instructions.
std::string bodyWith(uint64_t count, const wire& instrs) {
  // custom is set, so validBody's two instructions are replaced by these bytes.
  return program::body(true, instrs.b, count);
}

uint64_t kind(ast::NodeKind k) { return static_cast<uint64_t>(k); }

// syntaxOfY is the tree of "package p; var v = y", in which y is node 5 in
// preorder (File, p, the GenDecl, the ValueSpec, v, y). Its identifiers
// have no positions.
std::string syntaxOfY() {
  wire w;
  w.uv(0).uv(0);  // no token.File, no comment groups
  w.uv(kind(ast::NodeKind::File)).uv(0).uv(0);
  // A string of a tree is a reference to the table (0: a new string).
  w.uv(kind(ast::NodeKind::Ident)).uv(0).uv(0).text("p");
  w.uv(2).uv(kind(ast::NodeKind::GenDecl)).uv(0).uv(0);
  w.uv(static_cast<uint64_t>(token::Token::VAR)).uv(0);
  w.uv(2).uv(kind(ast::NodeKind::ValueSpec)).uv(0);
  w.uv(2).uv(kind(ast::NodeKind::Ident)).uv(0).uv(0).text("v");
  w.uv(0);  // no type
  w.uv(2).uv(kind(ast::NodeKind::Ident)).uv(0).uv(0).text("y");
  w.uv(0).uv(0).uv(0).uv(0).uv(0).text("");  // Comment, Rparen, FileStart, FileEnd, GoVersion
  return w.b;
}

// debugParts are the parts of a body of f(x) that debug references change.
struct debugParts {
  // The referrers of x, by instruction.
  std::vector<uint64_t> paramReferrers = {0, 1};
  // The instructions are ref y: x, t0 = x + 1, return t0: refPos is the
  // reference's position code, addReferrers the referrers of t0, result the
  // operand of the return.
  uint64_t refPos = 0;
  // Index 2 is the return: with the debug reference at index 0, every later index is one higher
  // than in validBody.
  std::vector<uint64_t> addReferrers = {2};
  // operand(opInstr, 1) is 1 | 8 = 9 and names the BinOp, because operand indices count the debug
  // reference.
  uint64_t result = operand(opInstr, 1);
  // Empty by default. One case puts the debug reference's index here to check that a local must be
  // an Alloc.
  std::vector<uint64_t> locals;

  std::string body() const {
    wire w;
    w.uv(0);  // function f
    // By default x's referrers are 0 and 1, the debug reference and the BinOp, both of which take
    // x as an operand.
    w.uv(1).text("x").uv(0).uv(0).uv(0).uv(paramReferrers.size());
    for (uint64_t r : paramReferrers) w.uv(r);
    w.uv(0);                                  // no free variables
    w.uv(1).text("entry").uv(0).uv(0).uv(0);  // one block, no edges
    w.uv(3);
    // The 5 names y, node 5 of syntaxOfY's tree, and x is the referenced value.
    w.uv(kDebugRef).uv(refPos).uv(1).uv(5).uv(0).uv(0).uv(operand(opParam, 0));
    w.uv(kBinOp).uv(0).uv(0).uv(addReferrers.size());
    for (uint64_t r : addReferrers) w.uv(r);
    w.uv(12).uv(operand(opParam, 0)).uv(operand(opConst, 0));
    w.uv(kReturn).uv(0).uv(1).uv(result);
    w.uv(0);  // no recover block
    w.uv(locals.size());
    for (uint64_t l : locals) w.uv(l);
    w.uv(1).uv(0).uv(4).uv(0).sv(1);  // the constant 1
    w.uv(0);                          // no builtins
    w.uv(1).uv(1).uv(0);              // f$1, without referrers
    return w.b;
  }
};

program withDebugRef(const debugParts& parts) {
  program p;
  // The syntax section supplies the tree whose node the debug reference names.
  p.syntax = syntaxOfY();
  p.bodies[0] = parts.body();
  return p;
}

TEST(SsaDecoder, KeepsDebugReferencesBesideTheCode) {
  packages::LoadedModule module;
  ASSERT_EQ(readError(withDebugRef(debugParts()).bytes(), module), "");
  const Function* f = module.SsaProg->Packages[0]->Func("f");
  ASSERT_NE(f, nullptr);
  const BasicBlock* entry = f->Blocks[0];
  // Code leaves the debug reference out, so the block shows two instructions although the stream
  // wrote three.
  ASSERT_EQ(entry->Code().size(), 2u);
  const auto* add = As<BinOp>(entry->Code()[0]);
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->Value::Name(), "t0");
  const auto* ret = As<Return>(entry->Code()[1]);
  ASSERT_NE(ret, nullptr);
  EXPECT_EQ(ret->Results[0], add->AsValue()) << "operands count the debug reference";
  EXPECT_THAT(add->CodeReferrers(), ::testing::ElementsAre(ret));
  // x's code referrers omit the debug reference, although the stream lists both.
  EXPECT_THAT(f->Params[0]->CodeReferrers(), ::testing::ElementsAre(add));

  // The reference is kept beside the code. Index 0 is its place as the first of the three
  // instructions written.
  ASSERT_EQ(entry->DebugRefs().size(), 1u);
  const DebugRefEntry& ref = entry->DebugRefs()[0];
  EXPECT_EQ(ref.Index(), 0u);
  const auto* y = ast::As<ast::Ident>(ref.Expr());
  ASSERT_NE(y, nullptr);
  EXPECT_EQ(y->Name, "y");
  EXPECT_EQ(f->DebugRefValue(ref), f->Params[0]);
  EXPECT_EQ(f->DebugRefObject(ref), nullptr);
  EXPECT_FALSE(ref.IsAddr());

  // Listing puts the debug reference back in sequence and lists it among x's referrers, unlike
  // Code and CodeReferrers.
  Listing listing(*f);
  std::span<const Instruction* const> instrs = listing.Instrs(*entry);
  ASSERT_EQ(instrs.size(), 3u);
  EXPECT_EQ(instrs[0]->kind(), Kind::DebugRef);
  EXPECT_EQ(instrs[1], add);
  EXPECT_EQ(instrs[2], ret);
  EXPECT_THAT(listing.Referrers(*f->Params[0]), ::testing::ElementsAre(instrs[0], add));
}

TEST(SsaDecoder, RefusesMalformedDebugReferences) {
  struct debugCase {
    const char* name;
    debugParts parts;
    const char* error;
  };
  std::vector<debugCase> cases;
  // Each case starts from the valid debugParts and changes one field, so the error can only come
  // from that change.
  auto add = [&cases](const char* name, const char* error, auto mutate) {
    debugParts parts;
    mutate(parts);
    cases.push_back({name, parts, error});
  };
  add("operand naming a debug reference", "operand names a DebugRef, which defines no value",
      [](debugParts& d) { d.result = operand(opInstr, 0); });
  add("debug reference among the referrers of another value",
      "referrer 0 is a debug reference to another value, or listed twice", [](debugParts& d) {
        // Lists the debug reference as a referrer of t0, which it does not use.
        d.addReferrers = {0, 2};
      });
  add("debug reference listed twice",
      "referrer 0 is a debug reference to another value, or listed twice", [](debugParts& d) {
        // Instruction 0 appears twice among x's referrers.
        d.paramReferrers = {0, 0, 1};
      });
  add("local naming a debug reference", "a local is not an Alloc",
      [](debugParts& d) { d.locals = {0}; });
  add("debug reference at another position than its expression's",
      "a debug reference whose position is not its expression's",
      [](debugParts& d) { d.refPos = 3; });
  for (const debugCase& c : cases) {
    packages::LoadedModule module;
    std::string err = readError(withDebugRef(c.parts).bytes(), module);
    EXPECT_THAT(err, HasSubstr(c.error)) << c.name;
    // Besides its message, each failure must report where in the stream it happened.
    EXPECT_THAT(err, HasSubstr("byte offset")) << c.name;
  }
}

struct badCase {
  const char* name;
  program prog;
  const char* error;
};

std::vector<badCase> badCases() {
  std::vector<badCase> cases;
  // Each case starts from the valid program and changes one part.
  auto add = [&cases](const char* name, const char* error, auto mutate) {
    program p;
    mutate(p);
    cases.push_back({name, p, error});
  };
  // The second body record repeats the first, so function 0 gets two bodies.
  add("second body", "second body of p.f", [](program& p) { p.bodies.push_back(p.bodies[0]); });
  add("body of a missing function", "function 5 out of range (2)",
      [](program& p) { p.bodies[0][0] = 5; });
  add("parent that comes later", "enclosing function 2 out of range (1)", [](program& p) {
    // A single function whose enclosing-function number is 2 while one function exists. Members
    // and bodies are emptied, so nothing else refers to f$1.
    p.functions = wire().uv(1).text("f").text("p.f").text("").uv(0).uv(1).uv(2).uv(0).uv(0).uv(0).b;
    p.members = wire().uv(0).uv(0).b;
    p.bodies.clear();
  });
  add("type reference without a type graph", "type reference 3 out of range (1)",
      [](program& p) { p.globals = wire().uv(1).text("g").uv(0).uv(1).uv(3).uv(0).b; });
  add("syntax node without trees", "syntax tree 0 out of range (0 trees)", [](program& p) {
    // The fourth number after the names, 1, refers to syntax tree 0, and a stream without a syntax
    // section has no trees.
    p.functions = wire().uv(1).text("f").text("p.f").text("").uv(0).uv(1).uv(0).uv(1).uv(0).b;
    p.bodies.clear();
  });
  add("member listed twice", "member g listed twice", [](program& p) {
    // g is listed twice, both times with kind 2.
    p.members = wire().uv(0).uv(2).uv(2).text("g").uv(0).uv(0).uv(2).text("g").uv(0).uv(0).b;
  });
  add("global member out of range", "member global 4 out of range (1)",
      [](program& p) { p.members = wire().uv(0).uv(1).uv(2).text("g").uv(0).uv(4).b; });
  add("source package out of range", "source package 3 out of range (1)",
      [](program& p) { p.packages[0] = wire().uv(3).uv(0).text("p").text("p").b; });
  add("instruction operand out of range", "instruction operand 7 out of range (2)", [](program& p) {
    // Operand 57, operand(opInstr, 7), names instruction 7 in a block of two.
    p.bodies[0] = bodyWith(2, wire()
                                  .uv(kBinOp)
                                  .uv(0)
                                  .uv(0)
                                  .uv(0)
                                  .uv(12)
                                  .uv(operand(opInstr, 7))
                                  .uv(operand(opConst, 0))
                                  .uv(kReturn)
                                  .uv(0)
                                  .uv(0));
  });
  add("operand that defines no value", "operand names a Return, which defines no value",
      [](program& p) {
        // operand(opInstr, 0) points at the Return itself, which yields no value.
        p.bodies[0] = bodyWith(1, wire().uv(kReturn).uv(0).uv(1).uv(operand(opInstr, 0)));
      });
  add("parameter operand out of range", "parameter operand 3 out of range (1)", [](program& p) {
    // operand(opParam, 3) is 2 | 24 = 26, past f's one parameter.
    p.bodies[0] = bodyWith(1, wire().uv(kReturn).uv(0).uv(1).uv(operand(opParam, 3)));
  });
  add("free variable operand out of range", "free variable operand 0 out of range (0)",
      [](program& p) {
        // operand(opFreeVar, 0) is 3. f has no free variables, so even index 0 fails.
        p.bodies[0] = bodyWith(1, wire().uv(kReturn).uv(0).uv(1).uv(operand(opFreeVar, 0)));
      });
  add("builtin operand out of range", "builtin operand 2 out of range (0)", [](program& p) {
    // operand(opBuiltin, 2) is 23, and this body declares no builtins.
    p.bodies[0] = bodyWith(1, wire().uv(kReturn).uv(0).uv(1).uv(operand(opBuiltin, 2)));
  });
  add("referrer out of range", "referrer 9 out of range (1 instructions)", [](program& p) {
    // An Alloc that lists referrer 9 in a one-instruction body. The final zero is the bool byte
    // that the bool byte case sets to 7.
    p.bodies[0] =
        bodyWith(1, wire().uv(kAlloc).uv(0).uv(0).uv(1).uv(9).text("x").raw(std::string(1, '\0')));
  });
  add("debug reference without an expression", "a debug reference without an expression",
      [](program& p) { p.bodies[0] = bodyWith(1, wire().uv(kDebugRef).uv(0).uv(0)); });
  add("unknown instruction", "unknown instruction kind 99",
      [](program& p) { p.bodies[0] = bodyWith(1, wire().uv(99)); });
  add("phi edges that do not match the predecessors",
      "a phi with 2 edges in a block of 0 predecessors", [](program& p) {
        p.bodies[0] = bodyWith(1, wire()
                                      .uv(kPhi)
                                      .uv(0)
                                      .uv(0)
                                      .uv(0)
                                      .text("")
                                      .uv(2)
                                      .uv(operand(opConst, 0))
                                      .uv(operand(opConst, 0)));
      });
  add("operator out of range", "operator 200 out of range",
      [](program& p) { p.bodies[0] = bodyWith(1, wire().uv(kBinOp).uv(0).uv(0).uv(0).uv(200)); });
  add("select direction", "select direction 3", [](program& p) {
    p.bodies[0] = bodyWith(1, wire().uv(kSelect).uv(0).uv(0).uv(0).uv(1).uv(3));
  });
  add("bool byte", "bool byte 7", [](program& p) {
    p.bodies[0] = bodyWith(1, wire().uv(kAlloc).uv(0).uv(0).uv(0).text("x").uv(7));
  });
  add("local that is not an Alloc", "a local is not an Alloc",
      [](program& p) { p.bodies[0] = program::body(false, "", 0, 1); });
  add("local in a body without instructions", "local 0 out of range (0)", [](program& p) {
    // An empty instruction list, so local 0 has no instruction to name.
    p.bodies[0] = program::body(true, "", 0, 0);
    p.bodies[0][8] = 0;  // x has no referrer
  });
  add("absurd instruction count", "instruction count 1099511627776 exceeds the section",
      [](program& p) { p.bodies[0] = bodyWith(uint64_t{1} << 40, wire()); });
  return cases;
}

TEST(SsaDecoder, RefusesMalformedRecords) {
  for (const badCase& c : badCases()) {
    packages::LoadedModule module;
    std::string err = readError(c.prog.bytes(), module);
    EXPECT_THAT(err, HasSubstr(c.error)) << c.name;
    EXPECT_THAT(err, HasSubstr("byte offset")) << c.name;
  }
}

TEST(SsaDecoder, RefusesRecordsOutOfOrder) {
  struct orderCase {
    const char* name;
    std::vector<std::pair<uint64_t, std::string>> records;
    const char* error;
  };
  program p;
  // Each sequence breaks the reader's rules with its last record: an unknown kind, or a record out
  // of the order packages, one functions record, globals, one member list per package, bodies.
  std::vector<orderCase> cases = {
      {"unknown record kind", {{9, ""}}, "unknown SSA record kind 9"},
      {"body before the declarations", {{recBody, p.bodies[0]}}, "before the declarations"},
      {"package after the functions",
       {{recPackage, p.packages[0]}, {recFunctions, p.functions}, {recPackage, p.packages[0]}},
       "SSA package record after the declarations"},
      {"second functions record",
       {{recPackage, p.packages[0]}, {recFunctions, p.functions}, {recFunctions, p.functions}},
       "a second or late SSA functions record"},
      {"members twice",
       {{recPackage, p.packages[0]},
        {recFunctions, p.functions},
        {recGlobals, p.globals},
        {recMembers, p.members},
        {recMembers, p.members}},
       "second member list of package p"},
  };
  for (const orderCase& c : cases) {
    wire w;
    w.raw(std::string(snapshot::kMagic)).uv(snapshot::kVersion);
    for (const auto& [kind, payload] : c.records) {
      std::string body = wire().uv(kind).raw(payload).b;
      w.uv(snapshot::kSectionSSA).uv(body.size()).raw(body);
    }
    // Roots and end sections follow, so the error comes from the SSA records.
    w.uv(snapshot::kSectionRoots).uv(1).uv(0).uv(snapshot::kSectionEnd).uv(0);
    packages::LoadedModule module;
    EXPECT_THAT(readError(w.b, module), HasSubstr(c.error)) << c.name;
  }
}

// The two valid programs: the plain one and the one with a debug reference.
std::vector<std::string> validPrograms() {
  return {program().bytes(), withDebugRef(debugParts()).bytes()};
}

TEST(SsaDecoder, EveryCutOfTheProgramFails) {
  for (const std::string& bytes : validPrograms()) {
    // Every prefix from the magic plus one byte up to one byte short is incomplete and must fail
    // with an offset.
    for (size_t cut = snapshot::kMagic.size() + 1; cut < bytes.size(); ++cut) {
      packages::LoadedModule module;
      EXPECT_THAT(readError(bytes.substr(0, cut), module), HasSubstr("byte offset")) << cut;
    }
  }
}

TEST(SsaDecoder, FlippedBytesNeverCrash) {
  for (const std::string& valid : validPrograms()) {
    for (size_t at = snapshot::kMagic.size() + 1; at < valid.size(); ++at) {
      // A flip may still leave a valid stream, so only a failing read is checked.
      for (uint8_t mask : {0x01, 0x80, 0xff}) {
        std::string bytes = valid;
        bytes[at] = static_cast<char>(bytes[at] ^ mask);
        packages::LoadedModule module;
        std::string err = readError(bytes, module);
        if (!err.empty()) {
          EXPECT_THAT(err, HasSubstr("byte offset")) << at;
        }
      }
    }
  }
}

// A body kept encoded is checked as it arrives: a stream fails with the
// same error, at the same offset, whether its bodies are kept or read.
TEST(SsaDecoder, KeptBodiesFailAsReadOnesDo) {
  std::vector<std::pair<std::string, std::string>> streams;
  // The streams are every bad case plus, for each valid program, each byte flipped by 0x01 and
  // each prefix.
  for (const badCase& c : badCases()) streams.emplace_back(c.name, c.prog.bytes());
  for (const std::string& valid : validPrograms()) {
    for (size_t at = snapshot::kMagic.size() + 1; at < valid.size(); ++at) {
      std::string flipped = valid;
      flipped[at] = static_cast<char>(flipped[at] ^ 0x01);
      streams.emplace_back("byte " + std::to_string(at) + " flipped", flipped);
      streams.emplace_back("cut at " + std::to_string(at), valid.substr(0, at));
    }
  }
  size_t failures = 0;
  for (const auto& [name, bytes] : streams) {
    packages::LoadedModule read, kept;
    std::string err = readError(bytes, read);
    // Each read gets its own module, and the error texts must match exactly, including empty for a
    // stream that reads.
    EXPECT_EQ(readError(bytes, kept, true), err) << name;
    if (!err.empty()) ++failures;
  }
  // More than half must fail, so the equality is mostly checked on errors rather than on streams
  // that read.
  EXPECT_GT(failures, streams.size() / 2) << "most of the streams are malformed";
}

std::string printed(const Function& fn, const packages::LoadedModule& module) {
  std::string out;
  WriteFunction(out, fn, module.FSet);
  return out;
}

TEST(SsaDecoder, AKeptBodyIsReadWhileALeaseHoldsIt) {
  for (const std::string& bytes : validPrograms()) {
    packages::LoadedModule read, kept;
    ASSERT_EQ(readError(bytes, read), "");
    ASSERT_EQ(readError(bytes, kept, true), "");
    const Function* want = read.SsaProg->Packages[0]->Func("f");
    const Function* f = kept.SsaProg->Packages[0]->Func("f");
    ASSERT_NE(f, nullptr);
    // The body exists, but only in encoded form.
    EXPECT_TRUE(f->HasBody());
    EXPECT_FALSE(f->BodyRead());
    {
      // This lease decodes f and f$1 into its own arena.
      BodyLease first(kept.SsaProg.get(), std::span<const Function* const>(&f, 1));
      ASSERT_TRUE(f->BodyRead());
      EXPECT_EQ(printed(*f, kept), printed(*want, read));
      const Instruction* code = f->Blocks[0]->Code()[0];
      {
        // All names f again, so f's count rises to 2 and first's arena joins second's shared
        // arenas.
        BodyLease second = BodyLease::All(*kept.SsaProg);
        EXPECT_EQ(f->Blocks[0]->Code()[0], code) << "a body held is shared, not read again";
        // Move-assigning an empty lease releases first, which leaves f's count at 1.
        first = BodyLease();
        EXPECT_TRUE(f->BodyRead()) << "the second lease still holds the body";
        EXPECT_EQ(printed(*f, kept), printed(*want, read));
      }
      // Destroying second drops the count to 0, which clears the body.
      EXPECT_FALSE(f->BodyRead()) << "the last lease is gone";
    }
    // A new lease decodes the body again from its encoded bytes, and it must print as before.
    BodyLease again = BodyLease::All(*kept.SsaProg);
    EXPECT_EQ(printed(*f, kept), printed(*want, read));
  }
}

}  // namespace
}  // namespace quarlo::gomodel::ssa
