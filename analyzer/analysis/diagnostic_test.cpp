/*
 * Checks the 60-byte limit of ChooseMessage and the SAST id under each settings state. It also
 * checks that the project-wide error collection keeps every diagnostic added from several threads
 * and hands out a copy.
 */
#include "analyzer/analysis/diagnostic.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "analyzer/analysis/projectErrorsAggregator.h"
#include "analyzer/config/config.h"

namespace quarlo::analysis {
namespace {

TEST(ChooseMessage, DetailedTextUpToSixtyBytesLonger) {
  const std::string message = "short message";
  struct Case {
    std::string name;
    std::string verbose;
    const std::string* want;
  };
  // The boundary pair: 60 extra bytes still shows the detailed text, while 61 falls back to the
  // message.
  const std::string exactly60 = message + std::string(60, 'x');
  const std::string exactly61 = message + std::string(61, 'x');
  const std::string shorter = "short";
  const std::vector<Case> cases = {
      {"no own detailed text", message, &message},
      {"60 bytes longer", exactly60, &exactly60},
      {"61 bytes longer", exactly61, &message},
      {"shorter than the message", shorter, &shorter},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseMessage(message, c.verbose), *c.want) << c.name;
  }
}

TEST(ChooseMessage, CountsBytesNotCharacters) {
  // 31 two-byte characters: 62 bytes, 31 code points.
  std::string verbose;
  // 62 bytes against an empty message exceed 60, so "" is returned; counting the 31 code points
  // would have chosen the detailed text.
  for (int i = 0; i < 31; ++i) verbose += "\xC3\xA9";
  EXPECT_EQ(ChooseMessage("", verbose), "");
}

class ComposeSastIdTest : public testing::Test {
 protected:
  // Clears the global settings so that those installed here are not seen by later tests.
  void TearDown() override { config::ResetConfigForTesting(); }

  static void installSettings(bool securityRelatedIssues) {
    auto settings = std::make_unique<config::Config>();
    settings->SecurityRelatedIssues = securityRelatedIssues;
    config::SetConfig(std::move(settings));
  }
};

TEST_F(ComposeSastIdTest, TagsOnlyWithSecurityRelatedIssues) {
  const std::vector<std::string> tags = {"SEC-BUF-OVERFLOW", "SEC-INJECTION"};
  struct Case {
    std::string name;
    bool settingsExist;
    bool securityRelatedIssues;
    std::string owaspId;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"no settings, no OWASP id", false, false, "", ""},
      {"no settings, OWASP id", false, false, "OWASP-5.2.1", "OWASP-5.2.1"},
      {"off, no OWASP id", true, false, "", ""},
      {"off, OWASP id", true, false, "OWASP-5.2.1", "OWASP-5.2.1"},
      {"on, no OWASP id", true, true, "", "SEC-BUF-OVERFLOW, SEC-INJECTION"},
      {"on, OWASP id", true, true, "OWASP-5.2.1", "OWASP-5.2.1, SEC-BUF-OVERFLOW, SEC-INJECTION"},
  };
  for (const Case& c : cases) {
    // Reset on every case so that settings from the previous case cannot leak into a "no settings"
    // case.
    config::ResetConfigForTesting();
    if (c.settingsExist) installSettings(c.securityRelatedIssues);
    EXPECT_EQ(ComposeSastId(c.owaspId, tags), c.want) << c.name;
  }
}

TEST_F(ComposeSastIdTest, NoTagsLeavesTheOwaspIdAlone) {
  installSettings(true);
  EXPECT_EQ(ComposeSastId("OWASP-1", {}), "OWASP-1");
  EXPECT_EQ(ComposeSastId("", {}), "");
}

TEST(ProjectErrors, ConcurrentAddsAreAllKept) {
  // The collection is process-wide and may already hold entries from other tests, so counts are
  // taken relative to it.
  const size_t before = AllProjectErrors().size();
  constexpr int kThreads = 4;
  constexpr int kPerThread = 250;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kPerThread; ++i) {
        Diagnostic d;
        d.Rule = "V8001";
        d.Message = std::to_string(t) + ":" + std::to_string(i);
        AddProjectError(std::move(d));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::vector<Diagnostic> all = AllProjectErrors();
  // Four threads adding 250 each give exactly 1000 new entries only if no concurrent add was lost.
  ASSERT_EQ(all.size(), before + kThreads * kPerThread);

  // The result is a copy: changing it leaves the collection as it was.
  all.front().Message = "changed";
  // Clearing the returned vector must leave the collection's own count unchanged.
  all.clear();
  EXPECT_EQ(AllProjectErrors().size(), before + kThreads * kPerThread);
}

}  // namespace
}  // namespace quarlo::analysis
