// The snapshot reader against malformed type sections: every bad index,
// kind, cycle, count or value is refused with an error naming it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gomodel/snapshot/format_gen.h"
#include "gomodel/snapshot/reader.h"
#include "gomodel/types/interface.h"
#include "gomodel/types/named.h"
#include "gomodel/types/universe.h"
#include "tests/testutil/process.h"

namespace quarlo::gomodel::types {
namespace {

using ::testing::HasSubstr;

// stream builds a snapshot by hand.
class stream {
 public:
  // A snapshot opens with the magic string and the version as a single byte; section() appends
  // each section after them.
  stream() { bytes_ = std::string(snapshot::kMagic) + static_cast<char>(snapshot::kVersion); }

  // uv appends one varint to the section being built.
  stream& uv(uint64_t v) {
    // Unsigned varint: seven bits per byte from the low end, with the high bit set on every byte
    // but the last, so 300 becomes 0xAC 0x02. The do-while writes one zero byte for 0.
    do {
      uint8_t b = v & 0x7f;
      v >>= 7;
      payload_ += static_cast<char>(v != 0 ? b | 0x80 : b);
    } while (v != 0);
    return *this;
  }
  // str appends a new string of the string table.
  stream& str(const std::string& s) {
    // A string is written as 0, then its byte length, then its bytes.
    uv(0).uv(s.size());
    payload_ += s;
    return *this;
  }
  stream& section(uint64_t tag) {
    // The body is moved out first because uv writes into payload_. The header is then built in the
    // emptied payload_ and placed before the body in bytes_, and payload_ is cleared so the next
    // section starts empty.
    std::string body = payload_;
    payload_.clear();
    uv(tag).uv(body.size());
    bytes_ += payload_ + body;
    payload_.clear();
    return *this;
  }
  std::string finish() {
    // The roots section carries the single 0 written here, and an empty end section closes the
    // snapshot.
    uv(0).section(snapshot::kSectionRoots).section(snapshot::kSectionEnd);
    return bytes_;
  }

 private:
  std::string bytes_;
  std::string payload_;
};

std::string readError(const std::string& bytes) {
  packages::LoadedModule module;
  snapshot::MemorySource source(bytes);
  base::errors::Error err = snapshot::ReadSnapshot(source, module);
  // Returns an empty string on success; callers match the text as a substring.
  return err == nullptr ? "" : err->Error();
}

// object appends the common part of an object entry.
void object(stream& s, const std::string& name, uint64_t type) {
  // Writes the name, then five varints with the type in fourth place.
  s.str(name).uv(0).uv(0).uv(type).uv(0).uv(0);
}

// Each case writes only a type graph payload. The loop below wraps it in a type graph section and
// adds the roots and end sections, so the expected error comes from that payload.
TEST(TypeSections, MalformedGraphsAreRefused) {
  struct testCase {
    const char* name;
    void (*build)(stream& s);
    const char* error;
  };
  // The reader reports the written 5 as reference 4, and the written count 1<<40 as 1099511627776.
  const testCase cases[] = {
      {"unknown type kind", [](stream& s) { s.uv(0).uv(0).uv(0).uv(1).uv(99); },
       "unknown type kind 99"},
      {"unknown predeclared key",
       [](stream& s) { s.uv(0).uv(0).uv(0).uv(1).uv(0).str("float128"); },
       "unknown predeclared type \"float128\""},
      {"type reference beyond the graph", [](stream& s) { s.uv(0).uv(0).uv(0).uv(1).uv(1).uv(5); },
       "type reference 4 out of range (1 types)"},
      {"pointer to itself", [](stream& s) { s.uv(0).uv(0).uv(0).uv(1).uv(1).uv(1); },
       "a type literal contains itself"},
      {"slices of each other", [](stream& s) { s.uv(0).uv(0).uv(0).uv(2).uv(2).uv(2).uv(2).uv(1); },
       "a type literal contains itself"},
      {"absurd count", [](stream& s) { s.uv(0).uv(0).uv(0).uv(uint64_t{1} << 40); },
       "type count 1099511627776 exceeds the section"},
      {"channel direction",
       [](stream& s) { s.uv(0).uv(0).uv(0).uv(2).uv(5).uv(0).str("int").uv(7).uv(2); },
       "channel direction 7"},
      {"alias of itself",
       [](stream& s) {
         s.uv(0).uv(0).uv(1).uv(1).uv(3).uv(13);
         object(s, "A", 1);
         s.uv(1).uv(0).uv(0).uv(0).uv(1);
       },
       "alias A stands for itself"},
      {"named type whose underlying type is named",
       [](stream& s) {
         s.uv(0).uv(0).uv(1).uv(1).uv(3).uv(10);
         object(s, "T", 1);
         s.uv(1).uv(0).uv(0).uv(0).uv(1).uv(0);
       },
       "the underlying type of named type T is a declared type"},
      {"function without a signature",
       [](stream& s) {
         s.uv(0).uv(0).uv(1).uv(1).uv(4).uv(0).str("int");
         object(s, "F", 1);
         s.uv(0).uv(0);
       },
       "function F has no signature"},
      {"field that is not a variable",
       [](stream& s) {
         s.uv(0).uv(0).uv(1).uv(1).uv(3).uv(6);
         object(s, "T", 0);
         s.uv(1).uv(1).str("");
       },
       "a type name where a field belongs"},
      {"scope out of name order",
       [](stream& s) {
         s.uv(0).uv(1).uv(2).uv(0).uv(1).uv(6).uv(6);
         s.uv(0).uv(0).uv(0).uv(0).uv(2).uv(1).uv(2);
         object(s, "b", 0);
         object(s, "a", 0);
       },
       "a scope's objects are not in strict name order at \"a\""},
      {"variable kind",
       [](stream& s) {
         s.uv(0).uv(0).uv(1).uv(0).uv(1);
         object(s, "v", 0);
         s.uv(9).uv(0).uv(0);
       },
       "variable kind 9"},
      {"float with a zero denominator",
       [](stream& s) {
         s.uv(0).uv(0).uv(1).uv(0).uv(2);
         object(s, "c", 0);
         s.uv(1 + 4).uv(0).uv(0).uv(2).uv(0).uv(0);
       },
       "a float constant with denominator 0"},
      {"float with an enormous exponent",
       [](stream& s) {
         s.uv(0).uv(0).uv(1).uv(0).uv(2);
         object(s, "c", 0);
         // The exponent written as 1<<40 is reported as 549755813888, which is half of it.
         s.uv(1 + 4).uv(1).uv(0).uv(2).uv(uint64_t{1} << 40);
       },
       "a float constant of form 1 with exponent 549755813888"},
      {"complex inside complex",
       [](stream& s) {
         s.uv(0).uv(0).uv(1).uv(0).uv(2);
         object(s, "c", 0);
         s.uv(1 + 5).uv(1 + 5);
       },
       "a complex constant inside a complex constant"},
      {"integer with leading zeros",
       [](stream& s) {
         s.uv(0).uv(0).uv(1).uv(0).uv(2);
         object(s, "c", 0);
         s.uv(1 + 3).uv(1).uv(0).uv(2).uv(0).uv(1);
       },
       "a large integer with leading zero bytes"},
  };
  // Every case starts from a fresh stream that holds only the header.
  for (const testCase& c : cases) {
    stream s;
    c.build(s);
    s.section(snapshot::kSectionTypeGraph);
    EXPECT_THAT(readError(s.finish()), HasSubstr(c.error)) << c.name;
  }
}

TEST(TypeSections, WellFormedGraphReads) {
  // A named type T with underlying *T, which go/types allows.
  stream s;
  s.uv(0).uv(0).uv(1).uv(2).uv(3).uv(10).uv(1);
  object(s, "T", 1);
  s.uv(1).uv(0).uv(0).uv(0).uv(2).uv(0);  // Named: obj, origin, targs, tparams, underlying, methods
  s.uv(1);                                // Pointer: elem T
  s.section(snapshot::kSectionTypeGraph);
  packages::LoadedModule module;
  std::string bytes = s.finish();
  snapshot::MemorySource source(bytes);
  // ReadSnapshot returns nullptr when it accepts the snapshot.
  ASSERT_EQ(snapshot::ReadSnapshot(source, module), nullptr);
  ASSERT_EQ(module.TypeGraph.Types.size(), 2u);
  const Named* t = As<Named>(module.TypeGraph.Types[0]);
  ASSERT_NE(t, nullptr);
  // The underlying type written as 2 is Types[1], and the element written as 1 is Types[0]. So a
  // reference is one above its index, as in the out-of-range case where 5 was reported as 4.
  EXPECT_EQ(t->Underlying(), module.TypeGraph.Types[1]);
  EXPECT_EQ(t->Obj()->Name(), "T");
  EXPECT_EQ(t->String(), "T");
  // Printing the pointer stops at the name T instead of following the cycle back through it.
  EXPECT_EQ(module.TypeGraph.Types[1]->String(), "*T");
}

// Each key must resolve to the reader's own predeclared object, which is checked by pointer
// identity rather than by name.
TEST(TypeSections, PredeclaredKeysNameTheReadersUniverse) {
  stream s;
  s.uv(1).uv(2).uv(3).uv(4);
  s.uv(0).str("unsafe");
  s.uv(0).str("universe").uv(0).str("unsafe");
  s.uv(0).str("error.underlying.Error").uv(0).str("nil").uv(0).str("unsafe.Sizeof");
  s.uv(0).str("error").uv(0).str("any").uv(0).str("byte").uv(0).str(
      "error.underlying.Error.results");
  s.section(snapshot::kSectionTypeGraph);
  packages::LoadedModule module;
  std::string bytes = s.finish();
  snapshot::MemorySource source(bytes);
  ASSERT_EQ(snapshot::ReadSnapshot(source, module), nullptr);
  const TypeGraph& g = module.TypeGraph;
  EXPECT_EQ(g.Packages[0], Unsafe());
  EXPECT_EQ(g.Scopes[0], Universe());
  // The guard keeps the expected value null instead of dereferencing a missing underlying
  // interface. Otherwise Objects[0] must be the first method of error's interface.
  EXPECT_EQ(g.Objects[0],
            UniverseError()->Underlying() == nullptr
                ? nullptr
                : static_cast<const Interface*>(UniverseError()->Underlying())->Method(0));
  EXPECT_EQ(g.Objects[1], Universe()->Lookup("nil"));
  EXPECT_EQ(g.Objects[2], Unsafe()->Scope()->Lookup("Sizeof"));
  EXPECT_EQ(g.Types[0], UniverseError());
  EXPECT_EQ(g.Types[1], UniverseAny());
  EXPECT_EQ(g.Types[2], UniverseByte());
  // The results key yields a tuple, which prints as (string).
  EXPECT_EQ(g.Types[3]->String(), "(string)");
}

// Reads one varint starting at at, and advances at past the last byte, the one whose high bit is
// clear.
uint64_t readUvarint(const std::string& b, size_t& at) {
  uint64_t v = 0;
  for (int shift = 0;; shift += 7) {
    uint8_t c = static_cast<uint8_t>(b[at++]);
    v |= static_cast<uint64_t>(c & 0x7f) << shift;
    if ((c & 0x80) == 0) return v;
  }
}

// Uses the same encoding as stream::uv, but writes into a fresh string.
std::string uvarint(uint64_t v) {
  std::string out;
  do {
    uint8_t b = v & 0x7f;
    v >>= 7;
    out += static_cast<char>(v != 0 ? b | 0x80 : b);
  } while (v != 0);
  return out;
}

// section is one section of a real snapshot: where it starts, its payload.
struct section {
  // start is the offset of the tag and end is one past the payload, so the payload begins at end
  // minus its size.
  size_t start, end;
  uint64_t tag;
  std::string payload;
};

std::vector<section> sections(const std::string& bytes) {
  std::vector<section> out;
  size_t at = snapshot::kMagic.size();
  // Steps past the version by reading it as a varint.
  readUvarint(bytes, at);
  while (at < bytes.size()) {
    size_t start = at;
    uint64_t tag = readUvarint(bytes, at);
    uint64_t length = readUvarint(bytes, at);
    // Records each section's header offsets and payload; the loop stops at the end of the bytes.
    out.push_back({start, at + length, tag, bytes.substr(at, length)});
    at += length;
  }
  return out;
}

// fixtureSnapshot is the front end's snapshot of the fixture module. Its
// standard input is /dev/null: the front end stops a load when a pipe on
// its standard input is closed.
std::string fixtureSnapshot() {
  // The shell is there to redirect standard input. exec makes the front end's exit code the
  // result, and $0 and $1 are taken from the two arguments after the script.
  testutil::ProcessResult r =
      testutil::RunProcess({"/bin/sh", "-c", "exec \"$0\" load \"$1\" </dev/null",
                            testutil::BinPath("quarlo-golang-frontend"),
                            testutil::SourcePath("gomodel/types/testdata/fixtures")});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return r.out;
}

TEST(TypeSections, MalformedInfoIsRefused) {
  const std::string bytes = fixtureSnapshot();
  // The unmodified snapshot must read cleanly, so each later error comes from the edit alone.
  ASSERT_EQ(readError(bytes), "");
  // The first type information section that holds files.
  const section* info = nullptr;
  std::vector<section> all = sections(bytes);
  for (const section& s : all) {
    size_t at = 0;
    if (s.tag != snapshot::kSectionTypeInfo) continue;
    readUvarint(s.payload, at);
    readUvarint(s.payload, at);
    // The third varint is the file count, so a section whose count is 0 is skipped.
    if (readUvarint(s.payload, at) > 0) {
      // info points into all, which lives until the test ends.
      info = &s;
      break;
    }
  }
  ASSERT_NE(info, nullptr);
  // The edited payload takes the original section's place with its length re-encoded, so the
  // sections after it still line up.
  auto replaced = [&](const std::string& payload) {
    return bytes.substr(0, info->start) + uvarint(info->tag) + uvarint(payload.size()) + payload +
           bytes.substr(info->end);
  };

  // One node more than the tree has.
  size_t at = 0;
  readUvarint(info->payload, at);
  readUvarint(info->payload, at);
  readUvarint(info->payload, at);
  size_t countAt = at;
  // The fourth varint, the node count of the first file, is raised by one while the rest of the
  // payload stays as it was.
  uint64_t nodes = readUvarint(info->payload, at);
  std::string payload =
      info->payload.substr(0, countAt) + uvarint(nodes + 1) + info->payload.substr(at);
  EXPECT_THAT(readError(replaced(payload)),
              HasSubstr("counts " + std::to_string(nodes + 1) +
                        " nodes in file 0, whose tree has " + std::to_string(nodes)));

  // The same section twice.
  std::string twice = bytes.substr(0, info->end) + bytes.substr(info->start);
  EXPECT_THAT(readError(twice), HasSubstr("a second type information section for package"));

  // A file count that the package does not have.
  at = 0;
  readUvarint(info->payload, at);
  readUvarint(info->payload, at);
  size_t filesAt = at;
  uint64_t files = readUvarint(info->payload, at);
  // Claims seven more files than the package has.
  payload = info->payload.substr(0, filesAt) + uvarint(files + 7) + info->payload.substr(at);
  EXPECT_THAT(readError(replaced(payload)),
              HasSubstr("type information for " + std::to_string(files + 7) + " files of"));

  // Cut short anywhere inside the section.
  for (size_t cut = 0; cut < info->payload.size(); cut += 1 + info->payload.size() / 50) {
    EXPECT_THAT(readError(replaced(info->payload.substr(0, cut))), HasSubstr("snapshot: "))
        << "cut at " << cut;
  }
}

TEST(TypeSections, FlippedBytesInTypeSectionsNeverCrash) {
  const std::string bytes = fixtureSnapshot();
  std::vector<size_t> offsets;  // every byte of the type sections
  for (const section& s : sections(bytes)) {
    if (s.tag != snapshot::kSectionTypeGraph && s.tag != snapshot::kSectionTypeInfo) continue;
    // A payload starts at end minus its size, so every payload byte of both type sections is a
    // candidate.
    for (size_t i = s.end - s.payload.size(); i < s.end; ++i) offsets.push_back(i);
  }
  // At least a thousand candidates give the 150 picks room to spread.
  ASSERT_GT(offsets.size(), 1000u);
  std::string broken = bytes;
  for (size_t k = 0; k < 150; ++k) {
    // Steps through the candidates in strides of 7919, wrapping modulo their count.
    size_t at = offsets[k * 7919 % offsets.size()];
    // XOR with 0x5a flips four bits of the byte.
    broken[at] = static_cast<char>(broken[at] ^ 0x5a);
    readError(broken);  // an error or a module; never a crash or a hang
    // Restoring the byte keeps each read down to a single flipped byte.
    broken[at] = bytes[at];
  }
}

}  // namespace
}  // namespace quarlo::gomodel::types
