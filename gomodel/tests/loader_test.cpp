// Loading the fixture modules through the real front end: the C++ model must
// print exactly what the front end prints for the same load, node by node and
// position by position, and the loaded packages must keep their errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "gomodel/ast/ast.h"
#include "gomodel/ast/schema.h"
#include "gomodel/frontendRunner/runner.h"
#include "gomodel/snapshot/reader.h"
#include "gomodel/tests/dump.h"
#include "gomodel/tests/printable.h"
#include "gomodel/tests/snapshot_bytes.h"
#include "tests/testutil/process.h"
#include "tests/testutil/temp_dir.h"

namespace quarlo::gomodel {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::unique_ptr<packages::LoadedModule> load(const std::string& fixture,
                                             std::vector<std::string>* log = nullptr) {
  frontendRunner::CancelToken cancel;
  frontendRunner::LoadResult r = frontendRunner::LoadModule(
      tests::FrontendPath(), tests::FixtureDir(fixture), cancel, [log](std::string_view line) {
        if (log != nullptr) log->emplace_back(line);
      });
  EXPECT_EQ(r.Err, nullptr) << (r.Err ? r.Err->Error() : "");
  return std::move(r.Module);
}

const packages::Package* findPackage(const packages::LoadedModule& m, const std::string& id) {
  for (const auto& p : m.AllPackages) {
    if (p->ID == id) return p.get();
  }
  return nullptr;
}

const ast::File* findTree(const packages::LoadedModule& m, const std::string& suffix) {
  for (const packages::Package* p : m.Pkgs) {
    for (const ast::File* f : p->Syntax) {
      const token::File* tf = m.FSet.File(f->FileStart);
      if (tf != nullptr && tf->Name().ends_with(suffix)) return f;
    }
  }
  return nullptr;
}

class DumpTest : public ::testing::TestWithParam<std::string> {};

TEST_P(DumpTest, ModelPrintsWhatTheFrontEndPrints) {
  // Loads differ in the order of their files, so both texts must come from
  // one load: the front end prints its dump and writes the snapshot of it.
  testutil::TempDir scratch;
  std::string snapshotFile = (scratch.path() / "snapshot").string();
  testutil::ProcessResult want = testutil::RunProcess(
      {tests::FrontendPath(), "dump", tests::FixtureDir(GetParam()), snapshotFile});
  ASSERT_EQ(want.exitCode, 0) << want.err;
  std::ifstream in(snapshotFile, std::ios::binary);
  snapshot::StreamSource source(in);
  packages::LoadedModule module;
  base::errors::Error err = snapshot::ReadSnapshot(source, module);
  ASSERT_EQ(err, nullptr) << err->Error();
  std::string got = tests::Dump(module);
  // Compare line by line, so that a failure names the first difference.
  std::istringstream gotLines(got), wantLines(want.out);
  std::string g, w;
  for (int line = 1; std::getline(wantLines, w); ++line) {
    ASSERT_TRUE(std::getline(gotLines, g)) << "model dump ends before line " << line;
    ASSERT_EQ(g, w) << "at dump line " << line;
  }
  EXPECT_FALSE(std::getline(gotLines, g)) << "model dump has extra line: " << g;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DumpTest, ::testing::Values("basic", "directives", "syntaxerr"));

// A file that the load could not read reaches the model with its real name
// and the reason, on the package it belongs to.
TEST(LoadModule, FilesThatCouldNotBeReadAreRecorded) {
  testutil::TempDir dir;
  dir.Write("go.mod", "module example.com/u\n\ngo 1.22\n");
  dir.Write("u.go", "package u\n");
  dir.Write("odd\xff.go", "package u\n");
  std::filesystem::create_symlink("missing.go", dir.path() / "gone.go");
  frontendRunner::CancelToken cancel;
  frontendRunner::LoadResult r =
      frontendRunner::LoadModule(tests::FrontendPath(), dir.path().string(), cancel, {});
  ASSERT_EQ(r.Err, nullptr) << r.Err->Error();
  const packages::Package* u = findPackage(*r.Module, "example.com/u");
  ASSERT_NE(u, nullptr);
  const std::string root = dir.path().string();
  std::vector<std::pair<std::string, std::string>> got;
  for (const packages::UnreadableFile& f : u->UnreadableFiles) got.emplace_back(f.Name, f.Err);
  EXPECT_THAT(
      got, ::testing::UnorderedElementsAre(
               std::pair(root + "/gone.go", "open " + root + "/gone.go: no such file or directory"),
               std::pair(root + "/odd\xff.go",
                         "the go command cannot report this file's name, which is not "
                         "valid UTF-8")));
  EXPECT_EQ(u->Syntax.size(), 1u);
}

TEST(LoadModule, FixturesHoldEveryNodeKind) {
  std::set<ast::NodeKind> seen;
  for (const char* fixture : {"basic", "directives", "syntaxerr"}) {
    auto module = load(fixture);
    ASSERT_NE(module, nullptr);
    for (const packages::Package* p : module->Pkgs) {
      for (const ast::File* f : p->Syntax) {
        ast::Preorder(f, [&seen](const ast::Node* n) { seen.insert(n->kind()); });
      }
    }
  }
  for (const ast::KindInfo& k : ast::AllKinds()) {
    EXPECT_TRUE(seen.contains(k.Kind)) << "no fixture holds a " << k.Name;
  }
}

TEST(LoadModule, PackagesImportsAndSharedTrees) {
  auto module = load("basic");
  ASSERT_NE(module, nullptr);
  std::vector<std::string> roots;
  for (const packages::Package* p : module->Pkgs) roots.push_back(p->ID);
  // The test binary's generated main package, "example.com/basic.test", is
  // left out: it holds no file of the module.
  EXPECT_THAT(roots,
              ::testing::UnorderedElementsAre("example.com/basic", "example.com/basic/sub",
                                              "example.com/basic [example.com/basic.test]",
                                              "example.com/basic_test [example.com/basic.test]"));

  const packages::Package* basic = findPackage(*module, "example.com/basic");
  const packages::Package* variant =
      findPackage(*module, "example.com/basic [example.com/basic.test]");
  ASSERT_NE(basic, nullptr);
  ASSERT_NE(variant, nullptr);
  EXPECT_EQ(basic->Name, "basic");
  EXPECT_TRUE(basic->Errors.empty());
  ASSERT_NE(basic->Module, nullptr);
  EXPECT_EQ(basic->Module->Path, "example.com/basic");
  EXPECT_EQ(basic->Module->GoVersion, "1.22");
  EXPECT_TRUE(basic->Module->Main);
  EXPECT_THAT(basic->Module->GoMod, ::testing::EndsWith("basic/go.mod"));

  // An imported package carries its identity and imports but no syntax.
  ASSERT_TRUE(basic->Imports.contains("fmt"));
  const packages::Package* fmt = basic->Imports.at("fmt");
  EXPECT_EQ(fmt->PkgPath, "fmt");
  EXPECT_TRUE(fmt->Syntax.empty());
  EXPECT_FALSE(fmt->Imports.empty());
  EXPECT_EQ(basic->Imports.at("example.com/basic/sub"),
            findPackage(*module, "example.com/basic/sub"));

  // The test variant shares the trees of the package's own files.
  ASSERT_FALSE(basic->Syntax.empty());
  EXPECT_EQ(variant->Syntax.front(), basic->Syntax.front());
}

TEST(LoadModule, FileAttributesAndComments) {
  auto module = load("basic");
  ASSERT_NE(module, nullptr);
  const ast::File* kinds = findTree(*module, "/basic/kinds.go");
  const ast::File* sub = findTree(*module, "/sub/sub.go");
  ASSERT_NE(kinds, nullptr);
  ASSERT_NE(sub, nullptr);
  EXPECT_TRUE(ast::IsGenerated(*sub));
  EXPECT_FALSE(ast::IsGenerated(*kinds));
  EXPECT_EQ(kinds->GoVersion, "go1.22");
  ASSERT_NE(kinds->Doc, nullptr);
  EXPECT_EQ(kinds->Doc->Text(),
            "Package basic uses every kind of syntax node that a valid file can hold.\n");
  ASSERT_EQ(kinds->Imports.size(), 4u);
  EXPECT_EQ(kinds->Imports[0]->Path->Value, "\"fmt\"");
  ASSERT_NE(kinds->Imports[0]->Comment, nullptr);
  EXPECT_EQ(kinds->Imports[0]->Comment->Text(), "trailing comment of an import\n");
  EXPECT_EQ(kinds->Imports[1]->Name->Name, ".");
}

TEST(LoadModule, SyntaxErrorsStayInThePackage) {
  auto module = load("syntaxerr");
  ASSERT_NE(module, nullptr);
  const packages::Package* p = findPackage(*module, "example.com/syntaxerr");
  ASSERT_NE(p, nullptr);
  bool found = false;
  for (const packages::Error& e : p->Errors) {
    if (e.Kind == packages::ParseError && e.Msg == "expression in go must be function call") {
      EXPECT_THAT(e.Pos, ::testing::EndsWith("/syntaxerr/broken.go:6:13"));
      found = true;
    }
  }
  EXPECT_TRUE(found);
  EXPECT_EQ(p->Syntax.size(), 3u);  // the broken files still have trees
}

TEST(LoadModule, LineDirectivesAdjustPositions) {
  auto module = load("directives");
  ASSERT_NE(module, nullptr);
  const ast::File* f = findTree(*module, "/directives/directives.go");
  ASSERT_NE(f, nullptr);
  // Each case is the literal value of one "var X = N" line of directives.go.
  struct want {
    const char* value;
    std::string adjusted;  // Position::String with directives applied
    int rawLine;
  };
  std::string dir = tests::FixtureDir("directives");
  std::vector<want> cases = {
      {"1", dir + "/other.go:10", 4},       // no column: columns are unknown
      {"2", "/abs/path.go:20:13", 7},       // column counted on from the directive's
      {"3", dir + "/inline.go:30:8", 9},    // /*line*/ applies right after itself
      {"4", dir + "/inline.go:40:10", 12},  // an empty name with a column keeps the name
      {"5", dir + "/inline.go:43:9", 15},   // //line not at the start of a line is ignored
      {"6", dir + "/inline.go:46:9", 18},   // so is one without a valid line number
      {"7", dir + "/sub/rel.go:60", 21},    // relative to the file's directory, CRLF ended
  };
  for (const want& c : cases) {
    const ast::BasicLit* lit = nullptr;
    ast::Inspect(f, [&](const ast::Node* n) {
      if (auto* l = ast::As<ast::BasicLit>(n); l != nullptr && l->Value == c.value) lit = l;
      return lit == nullptr;
    });
    ASSERT_NE(lit, nullptr) << c.value;
    EXPECT_EQ(module->FSet.PositionFor(lit->Pos(), true).String(), c.adjusted) << c.value;
    EXPECT_EQ(module->FSet.PositionFor(lit->Pos(), false).Line, c.rawLine) << c.value;
  }
  // The directive that ends the file points past its end and is dropped.
  const token::File* tf = module->FSet.File(f->FileStart);
  ASSERT_NE(tf, nullptr);
  EXPECT_EQ(tf->LineInfos().back().Filename, dir + "/sub/rel.go");
}

TEST(LoadModule, ForwardsTheLoaderLog) {
  std::vector<std::string> log;
  auto module = load("directives", &log);
  ASSERT_NE(module, nullptr);
  EXPECT_FALSE(log.empty());
  for (const std::string& line : log) EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST(LoadModule, CancellationStopsARealLoad) {
  frontendRunner::CancelToken cancel;
  std::thread canceller([&cancel] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    cancel.Cancel();
  });
  auto start = std::chrono::steady_clock::now();
  auto r = frontendRunner::LoadModule(tests::FrontendPath(), tests::FixtureDir("basic"), cancel,
                                      nullptr);
  auto took = std::chrono::steady_clock::now() - start;
  canceller.join();
  ASSERT_NE(r.Err, nullptr);
  EXPECT_EQ(r.Err->Error(), "loading was cancelled");
  EXPECT_LT(took, std::chrono::seconds(5));
}

TEST(LoadModule, MissingDirectoryFailsWithTheFrontEndsMessage) {
  frontendRunner::CancelToken cancel;
  auto r = frontendRunner::LoadModule(tests::FrontendPath(), tests::FixtureDir("no-such-module"),
                                      cancel, nullptr);
  ASSERT_NE(r.Err, nullptr);
  EXPECT_EQ(r.Module, nullptr);
  EXPECT_THAT(r.Err->Error(), HasSubstr("exited with status 1"));
  EXPECT_THAT(r.Err->Error(), HasSubstr("no-such-module"));
}

// loadFailure loads a scratch module whose go.mod is goMod, with the `go`
// command script fakeGo first on PATH when it is given, and returns the
// error's text.
std::string loadFailure(const std::string& goMod, const std::string& fakeGo = "") {
  testutil::TempDir dir;
  dir.Write("m/go.mod", goMod);
  dir.Write("m/m.go", "package m\n");
  std::string savedPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  if (!fakeGo.empty()) {
    std::filesystem::path go = dir.Write("bin/go", "#!/bin/sh\n" + fakeGo + "\n");
    std::filesystem::permissions(go, std::filesystem::perms::owner_all);
    setenv("PATH", ((dir.path() / "bin").string() + ":" + savedPath).c_str(), 1);
  }
  frontendRunner::CancelToken cancel;
  auto r = frontendRunner::LoadModule(tests::FrontendPath(), (dir.path() / "m").string(), cancel,
                                      nullptr);
  setenv("PATH", savedPath.c_str(), 1);
  EXPECT_EQ(r.Module, nullptr);
  return r.Err != nullptr ? r.Err->Error() : "";
}

TEST(LoadModule, TheToolchainsWholeMessageIsKept) {
  struct {
    const char* name;
    std::string goMod;
    std::vector<std::string> want;
  } cases[] = {
      // The line after the heading is the one that names the line and the fault.
      {"unclosed require",
       "module example.com/m\n\ngo 1.22\n\nrequire (\n\texample.com/x v1.0.0\n",
       {"errors parsing go.mod:\n", "unterminated block"}},
      // The hint follows the sentence, on a line of its own.
      {"empty go.mod", "", {"missing module declaration", "go mod edit -module"}},
  };
  for (const auto& c : cases) {
    std::string text = loadFailure(c.goMod);
    for (const std::string& w : c.want) EXPECT_THAT(text, HasSubstr(w)) << c.name;
    EXPECT_THAT(text, Not(HasSubstr("starting ")))
        << c.name << ": the loader's log is not the error";
    EXPECT_TRUE(tests::Printable(text)) << c.name;
  }
}

TEST(LoadModule, GarbageFromABrokenGoIsEscapedAndCut) {
  testutil::TempDir scratch;
  std::string garbage;
  for (int round = 0; round < 400; ++round) {
    for (int b = 0; b < 256; ++b) garbage += static_cast<char>(b);
  }
  std::string file = scratch.Write("garbage.bin", garbage).string();
  std::string text = loadFailure("module example.com/m\n\ngo 1.22\n",
                                 "cat '" + file + "'; cat '" + file + "' >&2; exit 1");
  EXPECT_THAT(text, HasSubstr("exited with status 1"));
  EXPECT_THAT(text, HasSubstr("\\x1b"));
  EXPECT_THAT(text, HasSubstr("[cut after"));
  EXPECT_LT(text.size(), 10000u);
  EXPECT_TRUE(tests::Printable(text)) << text;
}

}  // namespace
}  // namespace quarlo::gomodel
