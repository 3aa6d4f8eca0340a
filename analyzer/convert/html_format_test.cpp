/*
 * Tests the escaping helper and the page: that nothing from a report or a source becomes markup,
 * how excerpts are cut and marked, the counts and filters, and the note given for each source that
 * cannot be shown. Files live in a temporary directory.
 */
#include "analyzer/convert/html_format.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analyzer/convert/test_reports.h"
#include "tests/testutil/temp_dir.h"

namespace quarlo::convert {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::Position;
using testing::Report;
using testing::Warning;

TEST(EscapeHtml, EscapesMarkupCharacters) {
  EXPECT_EQ(EscapeHtml("<a href='x'>\"&\"</a>"),
            "&lt;a href=&#39;x&#39;&gt;&quot;&amp;&quot;&lt;/a&gt;");
}

TEST(RenderHtml, EscapesEverythingFromTheReportAndTheSources) {
  testutil::TempDir dir;
  // The file name and a source line both carry markup, so the section title, the excerpt and the
  // message are all checked.
  dir.Write("p/<b>.go", "package p\n\nvar s = \"</script><script>alert(1)</script>\"\n");
  std::string file = (dir.path() / "p/<b>.go").string();
  report::JsonReport r = Report({
      Warning("V8001\"><x", 1, "<img src=x onerror=alert(1)>\x07", {Position(file, 3, 9)}),
  });
  std::string page = RenderHtml(r, dir.path().string());
  EXPECT_THAT(page, Not(HasSubstr("<img")));
  EXPECT_THAT(page, Not(HasSubstr("<b>")));
  EXPECT_THAT(page, Not(HasSubstr("alert(1)</script>")));
  // The bell character in the message comes out as the escape "\a", and its markup as character
  // references.
  EXPECT_THAT(page, HasSubstr("&lt;img src=x onerror=alert(1)&gt;\\a"));
  EXPECT_THAT(page, HasSubstr("data-rule=\"V8001&quot;&gt;&lt;x\""));
  EXPECT_THAT(page, HasSubstr("&lt;/script&gt;&lt;script&gt;alert(1)"));
  // One script element only: the page's own.
  EXPECT_EQ(page.find("<script>"), page.rfind("<script>"));
}

TEST(RenderHtml, ShowsMarkedSourceLinesAndCounts) {
  testutil::TempDir dir;
  dir.Write("a.go", "l1\nl2\nl3\nl4\r\nl5\nl6\nl7\n");
  report::JsonReport r = Report({
      Warning("V8001", 1, "first", {Position((dir.path() / "a.go").string(), 4, 1)}),
      Warning("V8002", 2, "second", {Position("a.go", 7)}),
      Warning("V8002", 3, "third", {Position("a.go", 99)}),
  });
  std::string page = RenderHtml(r, dir.path().string());
  EXPECT_THAT(page, HasSubstr("<span class=\"line\"><span class=\"num\">2</span>l2</span>"
                              "<span class=\"line\"><span class=\"num\">3</span>l3</span>"
                              "<span class=\"line marked\"><span class=\"num\">4</span>l4</span>"
                              "<span class=\"line\"><span class=\"num\">5</span>l5</span>"
                              "<span class=\"line\"><span class=\"num\">6</span>l6</span>"
                              "</pre>"));
  EXPECT_THAT(page, HasSubstr("<span class=\"num\">7</span>l7</span></pre>"));
  EXPECT_THAT(page, Not(HasSubstr("<span class=\"num\">1</span>")));
  EXPECT_THAT(page, HasSubstr("id=\"count-total\">3<"));
  EXPECT_THAT(page, HasSubstr("id=\"count-level-1\">1<"));
  EXPECT_THAT(page, HasSubstr("id=\"count-level-2\">1<"));
  // The failure row shows 0 even though no warning failed.
  EXPECT_THAT(page, HasSubstr("id=\"count-level-fail\">0<"));
  EXPECT_THAT(page, HasSubstr("data-rule=\"V8002\">2<"));
  EXPECT_THAT(page, HasSubstr("<option value=\"V8002\">V8002 (2)</option>"));
  EXPECT_THAT(page, Not(HasSubstr("id=\"interrupted\"")));
  r.interrupted = true;
  EXPECT_THAT(RenderHtml(r, dir.path().string()), HasSubstr("id=\"interrupted\""));
  // Both spellings of the one file make one group.
  EXPECT_EQ(page.find("<h2>a.go</h2>"), page.rfind("<h2>a.go</h2>"));
}

TEST(RenderHtml, ExplainsSourcesThatCannotBeShown) {
  testutil::TempDir dir;
  // A NUL byte makes bin.go "not text", d.go is a directory and missing.go does not exist, each
  // giving its own note.
  dir.Write("bin.go", std::string("pack\0age", 8));
  std::filesystem::create_directory(dir.path() / "d.go");
  report::JsonReport r = Report({
      Warning("V8001", 1, "m", {Position((dir.path() / "missing.go").string(), 1)}),
      Warning("V8001", 1, "m", {Position((dir.path() / "bin.go").string(), 1)}),
      Warning("V8001", 1, "m", {Position((dir.path() / "d.go").string(), 1)}),
      Warning("V8001", 1, "m", {Position("|?|/root.go", 1)}),
  });
  std::string page = RenderHtml(r, dir.path().string());
  EXPECT_THAT(page, HasSubstr("Source not shown: open " + (dir.path() / "missing.go").string() +
                              ": no such file or directory"));
  EXPECT_THAT(page, HasSubstr("Source not shown: the file is not text"));
  EXPECT_THAT(page, HasSubstr("Source not shown: it is a directory"));
  // None of the warnings gets an excerpt.
  EXPECT_THAT(page, Not(HasSubstr("<pre class=\"source\">")));
}

}  // namespace
}  // namespace quarlo::convert
