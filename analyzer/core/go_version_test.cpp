/*
 * Tests the parsing and ordering of Go versions, majorMinor, the version query to the front end,
 * and the notices of the version check. Fake front ends are shell scripts in temporary
 * directories, while other tests use the built front end and the go.mod fixtures under
 * analyzer/core/testdata. The notices are compared as captured standard output.
 */
#include "analyzer/core/go_version.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "analyzer/core/paths.h"
#include "analyzer/core/stdout_capture_test_util.h"
#include "tests/testutil/process.h"
#include "tests/testutil/temp_dir.h"

namespace quarlo::core {
namespace {

// kNeverCancelled is the token of the calls that nobody cancels.
const base::process::CancelToken kNeverCancelled;

// A failed parse marks the test failed but returns an empty goVersion, so the remaining cases
// still run.
goVersion version(const char* text) {
  std::optional<goVersion> parsed = parseVersion(text);
  EXPECT_TRUE(parsed.has_value()) << text;
  return parsed.value_or(goVersion{});
}

TEST(ParseVersion, AcceptsGoVersionsAndRejectsTheRest) {
  struct Case {
    const char* text;
    const char* parsed;  // nullptr: rejected
  };
  // Leading zeros vanish in the number, so "1.021" prints as "1.21". A "go" prefix is rejected
  // here because only frontendGoVersion strips it.
  const Case cases[] = {
      {"1", "1"},
      {"1.22", "1.22"},
      {"1.22.3", "1.22.3"},
      {"1.21rc1", "1.21rc1"},
      {"1.021", "1.21"},
      {"", nullptr},
      {"go1.22", nullptr},
      {"1.", nullptr},
      {".1", nullptr},
      {"1..2", nullptr},
      {"1.22-rc1", nullptr},
      {"1.22 ", nullptr},
      {"1.x", nullptr},
      {"99999999999999999999999.1", nullptr},
  };
  for (const Case& c : cases) {
    std::optional<goVersion> parsed = parseVersion(c.text);
    if (c.parsed == nullptr) {
      EXPECT_FALSE(parsed.has_value()) << c.text;
    } else {
      ASSERT_TRUE(parsed.has_value()) << c.text;
      EXPECT_EQ(parsed->String(), c.parsed);
    }
  }
}

TEST(CompareVersions, ComparesPartByPartNumerically) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  // "1.27" against "1.9" shows numeric rather than textual order, and "1.26" against "1.27rc1"
  // shows that the parts decide before any suffix.
  const Case cases[] = {
      {"1.27", "1.28", -1},       {"1.27", "1.9", 1},      {"1.27", "1.27.0", 0},
      {"1.27", "1.27.1", -1},     {"2", "1.99", 1},        {"1.27", "1.27rc1", 1},
      {"1.27rc1", "1.27rc2", -1}, {"1.26", "1.27rc1", -1}, {"1.100", "1.99", 1},
  };
  for (const Case& c : cases) {
    int got = compareVersions(version(c.a), version(c.b));
    // Reduces the result to -1, 0 or 1. The reverse call must give the opposite sign, checking
    // that the order is symmetric.
    EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " vs " << c.b;
    int back = compareVersions(version(c.b), version(c.a));
    EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " vs " << c.a;
  }
}

TEST(MajorMinor, KeepsTheFirstTwoParts) {
  EXPECT_EQ(majorMinor("1.22.3"), "1.22");
  EXPECT_EQ(majorMinor("1.22"), "1.22");
  EXPECT_EQ(majorMinor("1"), "1");
  EXPECT_EQ(majorMinor("1.2.3.4"), "1.2");
  EXPECT_EQ(majorMinor(""), "");
}

TEST(FrontendGoVersion, TakesMajorAndMinorOfWhatTheFrontEndPrints) {
  struct Case {
    const char* printed;
    const char* version;  // nullptr: nothing
  };
  // The front end's output is reduced to major.minor: "go1.28rc1" gives 1.28 and the devel string
  // gives 1.29. Output without a leading "go" gives nothing.
  const Case cases[] = {
      {"go1.27.3", "1.27"},  {"go1.27", "1.27"},
      {"go1.28rc1", "1.28"}, {"devel go1.29-abcdef Tue Jan 1", "1.29"},
      {"1.27.3", nullptr},   {"go", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    testutil::TempDir dir;
    // The script prints the line only when its first argument is --version.
    std::filesystem::path frontend = dir.Write(
        "frontend", std::string("#!/bin/sh\n[ \"$1\" = --version ] && echo '") + c.printed + "'\n");
    chmod(frontend.c_str(), 0755);
    std::optional<goVersion> got = frontendGoVersion(frontend.string(), kNeverCancelled);
    if (c.version == nullptr) {
      EXPECT_FALSE(got.has_value()) << c.printed;
    } else {
      ASSERT_TRUE(got.has_value()) << c.printed;
      EXPECT_EQ(got->String(), c.version);
    }
  }
  // A front end that cannot be started gives nothing rather than an error.
  EXPECT_FALSE(frontendGoVersion("/nonexistent/frontend", kNeverCancelled).has_value());
}

// Needs the built front end: its version has exactly two parts, starts with 1 and carries no
// suffix.
TEST(FrontendGoVersion, AsksTheRealFrontEnd) {
  std::optional<goVersion> got =
      frontendGoVersion(testutil::BinPath("quarlo-golang-frontend"), kNeverCancelled);
  ASSERT_TRUE(got.has_value());
  ASSERT_EQ(got->parts.size(), 2u);
  EXPECT_EQ(got->parts[0], 1u);
  EXPECT_TRUE(got->preRelease.empty());
}

// The expected notice, with the newline that printing adds.
std::string notice(const std::string& newest, const std::string& goMod,
                   const std::string& required) {
  return "The analyzer's latest supported version is Go " + newest + ", while the '" + goMod +
         "' module requires Go " + required +
         ". Analysis results may be incomplete or inaccurate.\n";
}

// Fixtures are given as absolute paths, as module directories are after absolutePath.
std::string fixture(const std::string& name) {
  return *absolutePath(testutil::SourcePath("analyzer/core/testdata/" + name));
}

TEST(CheckGoVersion, NamesEveryModuleThatNeedsANewerGo) {
  testutil::TempDir tmp;
  tmp.Write("patch/go.mod", "module example.com/patch\n\ngo 1.22.3\n");
  tmp.Write("old/go.mod", "module example.com/old\n\ngo 1.19\n");
  tmp.Write("exact/go.mod", "module example.com/exact\n\ngo 1.20.9\n");
  tmp.Write("notAModule/x.go", "package x\n");
  std::string root = *absolutePath(tmp.path().string());

  std::string out = captureStdout([&] {
    // Of the five directories, only patch needs a newer Go. notAModule has no go.mod and missing
    // does not exist, so both `go list` and `go mod edit` fail there and they are skipped
    // silently.
    checkGoVersionAgainst(
        version("1.20"),
        {root + "/patch", root + "/old", root + "/exact", root + "/notAModule", root + "/missing"},
        kNeverCancelled);
  });

  // 1.22.3 is cut to 1.22 before the comparison; 1.20.9 is then 1.20, no newer.
  EXPECT_EQ(out, notice("1.20", root + "/patch/go.mod", "1.22"));
}

TEST(CheckGoVersion, ReportsAModuleThatTheGoCommandRefuses) {
  std::string newer = fixture("newer");
  std::optional<goVersion> frontend =
      frontendGoVersion(testutil::BinPath("quarlo-golang-frontend"), kNeverCancelled);
  ASSERT_TRUE(frontend.has_value());

  // The output must hold exactly one notice, so the project fixture yields none. The newest
  // version is what the real front end reports.
  std::string out = captureStdout([&] {
    checkGoVersion({newer, fixture("project")}, testutil::BinPath("quarlo-golang-frontend"),
                   kNeverCancelled);
  });

  EXPECT_EQ(out, notice(frontend->String(), newer + "/go.mod", "1.99"));
}

TEST(CheckGoVersion, RelativeModuleDirectoriesAreMadeAbsolute) {
  testutil::TempDir tmp;
  tmp.Write("m/go.mod", "module example.com/m\n\ngo 1.30\n");
  std::filesystem::path old = std::filesystem::current_path();
  // "m" is resolved against the working directory set here, and the notice names the absolute
  // go.mod path. The old directory is restored before the comparison.
  std::filesystem::current_path(tmp.path());
  std::string out =
      captureStdout([&] { checkGoVersionAgainst(version("1.27"), {"m"}, kNeverCancelled); });
  std::filesystem::current_path(old);
  EXPECT_EQ(out, notice("1.27", *absolutePath(tmp.path().string()) + "/m/go.mod", "1.30"));
}

TEST(CheckGoVersion, FrontEndThatCannotTellItsVersionSkipsTheCheck) {
  std::string out = captureStdout([&] {
    // A front end that cannot be run prints nothing on standard output.
    checkGoVersion({fixture("newer")}, "/nonexistent/quarlo-golang-frontend", kNeverCancelled);
  });
  EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace quarlo::core
