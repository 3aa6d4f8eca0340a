/*
 * Tests for response-file expansion, from the tokenizer and the decoder up to ExpandResponseFiles
 * itself. The expansion tests use a fixture that writes files into a temporary directory and
 * always puts a program name first, because the expander never touches the first argument. They
 * cover nesting, cycles, symlinks, runaway growth, read failures and unterminated input, and they
 * check each error text in full.
 */
#include "analyzer/analyzerCli/response_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/testutil/temp_dir.h"

namespace quarlo::analyzerCli {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testutil::TempDir;

// tokensOf returns the tokens of text and fails the test if tokenize reports an error. The
// streamed message is evaluated only when the check fails, so err->Error() is never called on a
// null error.
std::vector<std::string> tokensOf(std::string_view text) {
  std::vector<std::string> tokens;
  auto err = tokenize(text, tokens);
  EXPECT_EQ(err, nullptr) << err->Error();
  return tokens;
}

// The table pins the quoting rules. Quotes next to plain text join into one token ("a'b c'd"
// becomes "ab cd"). An empty quoted pair still gives an empty token. Backslashes stay literal,
// even before a closing quote. CR and LF split tokens like any other white space, but a newline
// inside quotes is kept.
TEST(TokenizeTest, SplitsAndGroupsAsTheShellWouldWithoutEscapes) {
  struct tokenCase {
    std::string text;
    std::vector<std::string> tokens;
  };
  const tokenCase cases[] = {
      {"", {}},
      {" \t\n\v\f\r ", {}},
      {"-o \"my report.json\"", {"-o", "my report.json"}},
      {"-o 'my report.json'", {"-o", "my report.json"}},
      {"\"\"", {""}},
      {"'' x", {"", "x"}},
      {"a'b c'd", {"ab cd"}},
      {"\"it's\" 'say \"hi\"'", {"it's", "say \"hi\""}},
      {"C:\\dir\\file \"a\\\"", {"C:\\dir\\file", "a\\"}},
      {"line1\r\nline2\n\n  line3  ", {"line1", "line2", "line3"}},
      {"\"multi\nline\"", {"multi\nline"}},
  };
  for (const auto& c : cases) EXPECT_EQ(tokensOf(c.text), c.tokens) << c.text;
}

TEST(TokenizeTest, RejectsAnOpenQuote) {
  // "'a'\"b" closes its single-quoted part, so the error comes only from the double quote that is
  // left open.
  for (const char* text : {"\"open", "a 'open", "'a'\"b"}) {
    std::vector<std::string> tokens;
    auto err = tokenize(text, tokens);
    ASSERT_NE(err, nullptr) << text;
    EXPECT_EQ(err->Error(), "unterminated quote in response file");
  }
}

TEST(DecodeResponseFileTest, ReadsUtf8AndBothUtf16Orders) {
  struct decodeCase {
    std::string bytes;
    std::string text;
  };
  // UTF-16 input is 2 bytes per unit after a 2-byte BOM, so "-o é" takes 2 + 4*2 = 10 bytes, and
  // U+00E9 comes out as the two UTF-8 bytes C3 A9. A BOM with nothing after it decodes to empty
  // text. In the last two rows every rejected UTF-8 byte gets its own U+FFFD, which is why the
  // expected text has one replacement per bad byte.
  const decodeCase cases[] = {
      {"-o r.json", "-o r.json"},
      {"\xEF\xBB\xBF-o r.json", "-o r.json"},
      {std::string("\xFF\xFE-\0o\0 \0\xE9\0", 10), "-o \xC3\xA9"},
      {std::string("\xFE\xFF\0-\0o\0 \0\xE9", 10), "-o \xC3\xA9"},
      // U+1F600 as a surrogate pair, little- and big-endian.
      {std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80"},
      {std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6), "\xF0\x9F\x98\x80"},
      {"\xFF\xFE", ""},
      {"bad\xFFutf8\xC0\xAF", "bad\xEF\xBF\xBDutf8\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    std::string text;
    auto err = decodeResponseFile(c.bytes, text);
    ASSERT_EQ(err, nullptr) << err->Error();
    EXPECT_EQ(text, c.text);
  }
}

TEST(DecodeResponseFileTest, RejectsMalformedUtf16AndNulCharacters) {
  struct badCase {
    std::string bytes;
    const char* message;
  };
  // Byte offsets in these messages count from the start of the input, BOM included.
  // "\xFF\xFE\x3D\xD8" ends on a high surrogate at byte 2. The lone low surrogate in the next row
  // sits at byte 4, after the BOM and 'A'. The NUL row has no BOM, so it is read as UTF-8 and
  // fails only because of its NUL bytes.
  const badCase cases[] = {
      {std::string("\xFF\xFE-\0o", 5), "invalid UTF-16: the text has an odd number of bytes"},
      {std::string("\xFF\xFE\x3D\xD8", 4), "invalid UTF-16: unpaired surrogate at byte 2"},
      {std::string("\xFF\xFE\x41\x00\x00\xDE", 6), "invalid UTF-16: unpaired surrogate at byte 4"},
      {std::string("\xFE\xFF\xD8\x3D\x00\x41", 6), "invalid UTF-16: unpaired surrogate at byte 2"},
      {std::string("-\0o\0", 4), "NUL character"},
  };
  for (const auto& c : cases) {
    std::string text;
    auto err = decodeResponseFile(c.bytes, text);
    ASSERT_NE(err, nullptr) << c.message;
    EXPECT_THAT(err->Error(), HasSubstr(c.message));
  }
}

class ExpandResponseFilesTest : public ::testing::Test {
 protected:
  // path only builds a name inside the temporary directory and creates nothing. This lets tests
  // name a file before it exists, or write content that refers to it.
  std::string path(const std::string& name) const { return (dir_.path() / name).string(); }
  std::string write(const std::string& name, const std::string& text) const {
    return dir_.Write(name, text).string();
  }
  // expand puts "prog" in front of args so that every given argument is in a position the expander
  // treats as expandable.
  analyzerErrors::Error expand(const std::vector<std::string>& args,
                               std::vector<std::string>& expanded) const {
    std::vector<std::string> full = {"prog"};
    full.insert(full.end(), args.begin(), args.end());
    return ExpandResponseFiles(full, expanded);
  }
  // expandError turns success into the text "no error". A test that expects a failure then shows a
  // readable mismatch instead of dereferencing a null error.
  std::string expandError(const std::vector<std::string>& args) const {
    std::vector<std::string> expanded;
    auto err = expand(args, expanded);
    return err == nullptr ? "no error" : err->Error();
  }

  TempDir dir_;
};

TEST_F(ExpandResponseFilesTest, ReplacesEachFileArgumentInPlace) {
  std::string flags = write("flags.rsp", "-o \"my report.json\"\n--threads 2\n");
  std::vector<std::string> expanded;
  ASSERT_EQ(expand({"analyze", "@" + flags, "/project"}, expanded), nullptr);
  EXPECT_THAT(expanded,
              ElementsAre("prog", "analyze", "-o", "my report.json", "--threads", "2", "/project"));
}

// outer names inner twice in a row; this is allowed because only files still being expanded count
// as visited. The empty file adds nothing, so "-o" stays the last argument. The UTF-16 file shows
// that nested files are decoded as well.
TEST_F(ExpandResponseFilesTest, ExpandsNestedFilesAndTheSameFileSideBySide) {
  std::string inner = write("inner.rsp", "-R V8001=off");
  std::string outer = write("outer.rsp", "analyze @" + inner + " @" + inner);
  std::string empty = write("empty.rsp", "");
  std::string utf16 = write("utf16.rsp", std::string("\xFF\xFE-\0j\0 \0"
                                                     "3\0",
                                                     10));
  std::vector<std::string> expanded;
  ASSERT_EQ(expand({"@" + outer, "@" + empty, "@" + utf16, "-o", "@" + empty}, expanded), nullptr);
  EXPECT_THAT(expanded, ElementsAre("prog", "analyze", "-R", "V8001=off", "-R", "V8001=off", "-j",
                                    "3", "-o"));
}

TEST_F(ExpandResponseFilesTest, LeavesTheProgramNameAlone) {
  std::vector<std::string> expanded;
  // "@prog" is the program name here, so it passes through untouched even though it starts with
  // "@".
  ASSERT_EQ(ExpandResponseFiles({"@prog", "x"}, expanded), nullptr);
  EXPECT_THAT(expanded, ElementsAre("@prog", "x"));
}

// The error names the file reached a second time: self.rsp, then a.rsp at the end of the a→b→a
// cycle. In the symlink case, link.rsp is created while still dangling and c.rsp is written
// afterwards. Canonical paths make link.rsp and c.rsp the same file, yet the message shows the
// name as written.
TEST_F(ExpandResponseFilesTest, RefusesAFileInsideItself) {
  std::string self = write("self.rsp", "-w @" + path("self.rsp"));
  EXPECT_EQ(expandError({"@" + self}),
            "infinite recursion detected while expanding response file: \"" + self + "\"");

  write("a.rsp", "@" + path("b.rsp"));
  write("b.rsp", "-w\n@" + path("a.rsp"));
  EXPECT_EQ(expandError({"@" + path("a.rsp")}),
            "infinite recursion detected while expanding response file: \"" + path("a.rsp") + "\"");

  // The same file under another name is still the same file.
  std::filesystem::create_symlink(path("c.rsp"), path("link.rsp"));
  write("c.rsp", "@" + path("link.rsp"));
  EXPECT_EQ(
      expandError({"@" + path("c.rsp")}),
      "infinite recursion detected while expanding response file: \"" + path("link.rsp") + "\"");
}

// Level n is read 2^n times, so f0 to f12 cost 1 + 2 + … + 4096 = 8191 reads. That is far past
// kMaxResponseFilesRead of 1000, while no single file is large and no file contains itself.
TEST_F(ExpandResponseFilesTest, RefusesExpansionsThatGrowWithoutEnd) {
  // Each file names the next one twice, so the work doubles at every level.
  for (int level = 0; level < 12; ++level) {
    write("f" + std::to_string(level) + ".rsp",
          "@" + path("f" + std::to_string(level + 1) + ".rsp") + " @" +
              path("f" + std::to_string(level + 1) + ".rsp"));
  }
  write("f12.rsp", "x");
  EXPECT_THAT(expandError({"@" + path("f0.rsp")}), HasSubstr("too many response files"));
}

TEST_F(ExpandResponseFilesTest, NamesTheFileThatCannotBeRead) {
  std::filesystem::create_directory(path("dir"));
  EXPECT_EQ(expandError({"@" + path("dir")}), "failed to read response file \"" + path("dir") +
                                                  "\": read " + path("dir") + ": is a directory");
  EXPECT_EQ(expandError({"@" + path("missing")}),
            "failed to read response file \"" + path("missing") + "\": open " + path("missing") +
                ": no such file or directory");
  EXPECT_EQ(expandError({"@"}),
            "failed to read response file \"\": open : no such file or directory");
  // Root ignores permission bits, so the unreadable-file case runs only for other users.
  if (geteuid() != 0) {
    std::string locked = write("locked.rsp", "-w");
    chmod(locked.c_str(), 0);
    EXPECT_EQ(expandError({"@" + locked}), "failed to read response file \"" + locked +
                                               "\": open " + locked + ": permission denied");
  }
}

// The error names bad.rsp, where the quote is left open, and not outer.rsp, which led to it. A
// UTF-16 BE BOM followed by a single byte leaves an odd byte count.
TEST_F(ExpandResponseFilesTest, CarriesOnlyTheInnermostPathOfANestedFailure) {
  std::string bad = write("bad.rsp", "\"open");
  std::string outer = write("outer.rsp", "@" + bad);
  EXPECT_EQ(expandError({"@" + outer}),
            "failed to parse response file \"" + bad + "\": unterminated quote in response file");
  std::string odd = write("odd.rsp", std::string("\xFE\xFF\0", 3));
  EXPECT_EQ(expandError({"@" + odd}), "failed to decode response file \"" + odd +
                                          "\": invalid UTF-16: the text has an odd number of "
                                          "bytes");
}

TEST_F(ExpandResponseFilesTest, RefusesAnEndlessDevice) {
  // /dev/zero never reaches end of file, so only the 16 MiB per-file limit of
  // kMaxResponseFileBytes stops the read.
  EXPECT_EQ(expandError({"@/dev/zero"}),
            "failed to read response file \"/dev/zero\": read /dev/zero: the file is larger than "
            "16 MiB");
}

}  // namespace
}  // namespace quarlo::analyzerCli
