// Broken snapshots: cut short, with flipped bytes, of another version or not
// a snapshot at all, and hand-made streams with one malformation each. Every
// one must end in an error that names the problem and its byte offset, never
// in a crash or a huge allocation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gomodel/ast/ast.h"
#include "gomodel/snapshot/format_gen.h"
#include "gomodel/snapshot/reader.h"
#include "gomodel/tests/snapshot_bytes.h"
#include "tests/testutil/process.h"
#include "tests/testutil/temp_dir.h"

namespace quarlo::gomodel {
namespace {

// ThreadSanitizer records every call on a shadow stack of 65,536 frames and
// crashes beyond it, so the trees nested 90,000 and 100,001 deep, which the
// reader's large stack carries in the other builds, are left out under it.
#if defined(__SANITIZE_THREAD__)
constexpr bool kDeepRecursionRuns = false;
#else
constexpr bool kDeepRecursionRuns = true;
#endif

using ::testing::HasSubstr;
using ::testing::StartsWith;

std::string readError(std::string_view bytes) {
  packages::LoadedModule module;
  snapshot::MemorySource source(bytes);
  base::errors::Error err = snapshot::ReadSnapshot(source, module);
  return err == nullptr ? "" : err->Error();
}

const std::string& realSnapshot() {
  static const std::string* bytes =
      new std::string(tests::SnapshotBytes(tests::FixtureDir("basic")));
  return *bytes;
}

// offsets picks every offset of the first bytes and then about 400 more,
// spread over the whole stream.
std::vector<size_t> offsets(size_t size) {
  std::vector<size_t> out;
  for (size_t i = 0; i < std::min<size_t>(size, 64); ++i) out.push_back(i);
  for (size_t i = 64; i < size; i += std::max<size_t>(1, size / 400)) out.push_back(i);
  out.push_back(size - 1);
  return out;
}

TEST(CorruptSnapshot, IntactSnapshotReads) {
  ASSERT_GT(realSnapshot().size(), 100u);
  EXPECT_EQ(readError(realSnapshot()), "");
}

// The fuzz corpus starts from real snapshots; seeds of an older format would
// stop at the version check and fuzz nothing but the header.
TEST(CorruptSnapshot, FuzzCorpusSeedsReadAtTheCurrentVersion) {
  std::filesystem::path corpus = testutil::SourcePath("gomodel/snapshot/fuzz/corpus");
  size_t seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    ++seeds;
    EXPECT_EQ(readError(testutil::ReadFile(entry.path())), "")
        << entry.path() << ": rebuild it with quarlo-golang-frontend load";
  }
  EXPECT_GT(seeds, 0u);
}

TEST(CorruptSnapshot, WrongMagicAndVersion) {
  std::string bytes = realSnapshot();
  bytes[0] = 'X';
  EXPECT_EQ(readError(bytes), "snapshot: not a snapshot (wrong magic word) at byte offset 0");
  bytes = realSnapshot();
  bytes[snapshot::kMagic.size()] = 1;
  EXPECT_EQ(readError(bytes),
            "snapshot: format version 1 is not supported (this reader reads version 3) at byte "
            "offset 8");
  EXPECT_THAT(readError(""), HasSubstr("truncated"));
}

TEST(CorruptSnapshot, CutShortAnywhere) {
  const std::string& bytes = realSnapshot();
  for (size_t cut : offsets(bytes.size())) {
    std::string err = readError(std::string_view(bytes).substr(0, cut));
    EXPECT_THAT(err, StartsWith("snapshot: ")) << "cut at " << cut;
    EXPECT_THAT(err, HasSubstr("byte offset")) << "cut at " << cut;
  }
}

TEST(CorruptSnapshot, FlippedBytesNeverCrash) {
  for (size_t at : offsets(realSnapshot().size())) {
    std::string bytes = realSnapshot();
    bytes[at] = static_cast<char>(bytes[at] ^ 0xFF);
    std::string err = readError(bytes);
    // A flip inside a name may still leave a valid stream; otherwise the
    // error must say where.
    if (!err.empty()) {
      EXPECT_THAT(err, HasSubstr("byte offset")) << "flip at " << at;
    }
    if (at < snapshot::kMagic.size() + 1) {
      EXPECT_NE(err, "") << "flip at " << at;
    }
  }
}

TEST(CorruptSnapshot, DataAfterTheEnd) {
  EXPECT_THAT(readError(realSnapshot() + "x"), HasSubstr("data after the end of the snapshot"));
}

// stream builds snapshots by hand.
class stream {
 public:
  stream() {
    bytes_ = std::string(snapshot::kMagic);
    uv(bytes_, snapshot::kVersion);
  }

  static void uv(std::string& out, uint64_t v) {
    while (v >= 0x80) {
      out += static_cast<char>(v | 0x80);
      v >>= 7;
    }
    out += static_cast<char>(v);
  }
  // str writes a new string (the table is not used for references here).
  static void str(std::string& out, std::string_view s) {
    uv(out, 0);
    uv(out, s.size());
    out += s;
  }
  stream& section(uint64_t tag, const std::string& payload) {
    uv(bytes_, tag);
    uv(bytes_, payload.size());
    bytes_ += payload;
    return *this;
  }
  stream& end() {
    std::string roots;
    uv(roots, 0);
    return section(snapshot::kSectionRoots, roots).section(snapshot::kSectionEnd, "");
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

int kind(ast::NodeKind k) { return static_cast<int>(k); }

// fileWithExpr is a syntax payload of a file "var v = <expr>" for a given
// encoded expression.
std::string fileWithExpr(const std::string& expr) {
  std::string p;
  stream::uv(p, 0);  // no token.File
  stream::uv(p, 0);  // no comment groups
  stream::uv(p, kind(ast::NodeKind::File));
  stream::uv(p, 0);  // Doc
  stream::uv(p, 0);  // Package
  stream::uv(p, kind(ast::NodeKind::Ident));
  stream::uv(p, 0);
  stream::str(p, "p");
  stream::uv(p, 2);  // one Decl
  stream::uv(p, kind(ast::NodeKind::GenDecl));
  stream::uv(p, 0);  // Doc
  stream::uv(p, 0);  // TokPos
  stream::uv(p, static_cast<int>(token::Token::VAR));
  stream::uv(p, 0);  // Lparen
  stream::uv(p, 2);  // one Spec
  stream::uv(p, kind(ast::NodeKind::ValueSpec));
  stream::uv(p, 0);  // Doc
  stream::uv(p, 2);  // one name
  stream::uv(p, kind(ast::NodeKind::Ident));
  stream::uv(p, 0);
  stream::str(p, "v");
  stream::uv(p, 0);  // Type
  stream::uv(p, 2);  // one value
  p += expr;
  stream::uv(p, 0);    // Comment
  stream::uv(p, 0);    // Rparen
  stream::uv(p, 0);    // FileStart
  stream::uv(p, 0);    // FileEnd
  stream::str(p, "");  // GoVersion
  return p;
}

std::string ident(std::string_view name) {
  std::string e;
  stream::uv(e, kind(ast::NodeKind::Ident));
  stream::uv(e, 0);
  stream::str(e, name);
  return e;
}

std::string parens(int depth) {
  std::string e;
  for (int i = 0; i < depth; ++i) {
    stream::uv(e, kind(ast::NodeKind::ParenExpr));
    stream::uv(e, 0);
  }
  e += ident("x");
  for (int i = 0; i < depth; ++i) stream::uv(e, 0);
  return e;
}

TEST(CorruptSnapshot, HandMadeMalformations) {
  std::string hugeString;
  stream::uv(hugeString, kind(ast::NodeKind::Ident));
  stream::uv(hugeString, 0);
  stream::uv(hugeString, 0);
  stream::uv(hugeString, uint64_t{1} << 60);
  std::string badRef;
  stream::uv(badRef, kind(ast::NodeKind::Ident));
  stream::uv(badRef, 0);
  stream::uv(badRef, 7);
  std::string hugeList;
  stream::uv(hugeList, kind(ast::NodeKind::CompositeLit));
  stream::uv(hugeList, 0);  // Type
  stream::uv(hugeList, 0);  // Lbrace
  stream::uv(hugeList, uint64_t{1} << 40);
  std::string stmtAsExpr;
  stream::uv(stmtAsExpr, kind(ast::NodeKind::EmptyStmt));
  std::string missingOperand;
  stream::uv(missingOperand, kind(ast::NodeKind::BinaryExpr));
  stream::uv(missingOperand, 0);  // X missing
  std::string badKind;
  stream::uv(badKind, 200);
  std::string badPackage;
  stream::str(badPackage, "id");
  stream::str(badPackage, "path");
  stream::str(badPackage, "name");
  for (int i = 0; i < 5; ++i) stream::uv(badPackage, 0);  // files, syntax, errors, unreadable
  stream::uv(badPackage, 0);                              // no module
  stream::uv(badPackage, 1);                              // one import
  stream::str(badPackage, "fmt");
  stream::uv(badPackage, 5);  // no such package
  std::string file;
  stream::str(file, "a.go");
  stream::uv(file, 1);
  stream::uv(file, 10);
  stream::uv(file, 3);
  for (int d : {0, 4, 0}) stream::uv(file, d);  // 0, 4, 4: not increasing
  stream::uv(file, 0);

  struct {
    const char* name;
    std::string bytes;
    const char* want;
  } cases[] = {
      {"unknown section", stream().section(99, "").bytes(), "unknown section tag 99"},
      {"section longer than the stream", stream().bytes() + "\x05\x40", "truncated"},
      {"end without roots", stream().section(snapshot::kSectionEnd, "").bytes(),
       "end section before the roots"},
      {"huge string",
       stream().section(snapshot::kSectionSyntax, fileWithExpr(hugeString)).end().bytes(),
       "exceeds"},
      {"string reference out of range",
       stream().section(snapshot::kSectionSyntax, fileWithExpr(badRef)).end().bytes(),
       "string reference 6 out of range"},
      {"huge list",
       stream().section(snapshot::kSectionSyntax, fileWithExpr(hugeList)).end().bytes(),
       "list length"},
      {"statement where an expression belongs",
       stream().section(snapshot::kSectionSyntax, fileWithExpr(stmtAsExpr)).end().bytes(),
       "EmptyStmt where an expression belongs"},
      {"missing operand",
       stream().section(snapshot::kSectionSyntax, fileWithExpr(missingOperand)).end().bytes(),
       "an expression is missing"},
      {"unknown node kind",
       stream().section(snapshot::kSectionSyntax, fileWithExpr(badKind)).end().bytes(),
       "unknown node kind 200"},
      {"nesting too deep",
       stream().section(snapshot::kSectionSyntax, fileWithExpr(parens(100001))).end().bytes(),
       "nested deeper than"},
      {"import out of range", stream().section(snapshot::kSectionPackage, badPackage).end().bytes(),
       "imported package 5 out of range"},
      {"line starts not increasing", stream().section(snapshot::kSectionFile, file).end().bytes(),
       "line starts are not increasing"},
      {"section with unread bytes",
       stream().section(snapshot::kSectionRoots, std::string("\x00\x00", 2)).bytes(),
       "unread bytes"},
  };
  for (const auto& c : cases) {
    if (!kDeepRecursionRuns && std::string(c.name) == "nesting too deep") continue;
    std::string err = readError(c.bytes);
    EXPECT_THAT(err, HasSubstr(c.want)) << c.name;
    EXPECT_THAT(err, HasSubstr("byte offset")) << c.name;
  }
  // The well-formed counterparts read fine, so each case fails for its own reason.
  // Deep but within the bound: the reader's own large stack carries it.
  if (kDeepRecursionRuns) {
    EXPECT_EQ(
        readError(
            stream().section(snapshot::kSectionSyntax, fileWithExpr(parens(90000))).end().bytes()),
        "");
  }
  EXPECT_EQ(readError(stream().end().bytes()), "");
}

}  // namespace
}  // namespace quarlo::gomodel
