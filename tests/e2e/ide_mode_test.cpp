// The IDE mode of the built executable, driven as a development environment
// drives it: the notification stream read line by line, requests written to
// its standard input while it runs, cancellation and interrupts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "analyzer/cache/cache_dir.h"
#include "analyzer/cache/entry.h"
#include "analyzer/report/report_reader.h"
#include "analyzer/suppression/path_names.h"
#include "analyzer/suppression/suppression_file.h"
#include "analyzer/suppression/warning_keys.h"
#include "tests/e2e/v8001_module.h"
#include "tests/testutil/live_process.h"
#include "tests/testutil/process.h"
#include "tests/testutil/temp_dir.h"

namespace quarlo {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr std::chrono::seconds kLineTimeout(60);
constexpr std::chrono::seconds kExitTimeout(120);

// kExitInterrupted is the exit code of a run that was cancelled.
constexpr int kExitInterrupted = 5;

// stream is the IDE's view of one run: every line of standard output, each
// of which must be one JSON object.
struct stream {
  std::vector<Json> messages;

  // Add reads one line; a line that is not a JSON-RPC object fails the test.
  void Add(const std::string& line) {
    Json message = Json::parse(line, nullptr, false);
    EXPECT_TRUE(message.is_object()) << "not a message: " << line;
    if (!message.is_object()) return;
    EXPECT_EQ(message.value("jsonrpc", ""), "2.0") << line;
    messages.push_back(std::move(message));
  }
  std::vector<Json> WithMethod(const std::string& method) const {
    std::vector<Json> out;
    for (const Json& m : messages) {
      if (m.value("method", "") == method) out.push_back(m);
    }
    return out;
  }
  std::vector<Json> Responses() const {
    std::vector<Json> out;
    for (const Json& m : messages) {
      if (m.contains("id")) out.push_back(m);
    }
    return out;
  }
  // Progress lists "started a.go" and "finished a.go" in stream order.
  std::vector<std::string> Progress() const {
    std::vector<std::string> out;
    for (const Json& m : WithMethod("analysis/progress")) {
      out.push_back(m["params"]["status"].get<std::string>() + " " +
                    fs::path(m["params"]["file"].get<std::string>()).filename().string());
    }
    return out;
  }
};

// readAll reads the whole stream of a child and returns it with the exit code.
std::pair<stream, std::optional<int>> readAll(testutil::LiveProcess& child) {
  stream s;
  while (std::optional<std::string> line = child.ReadLine(kExitTimeout)) s.Add(*line);
  std::optional<int> code = child.Wait(kExitTimeout);
  for (const std::string& line : child.RestOfOutput()) s.Add(line);
  return {s, code};
}

// readUntil reads messages into s until one satisfies done; false when the
// output ends first.
template <typename Pred>
bool readUntil(testutil::LiveProcess& child, stream& s, Pred done) {
  while (std::optional<std::string> line = child.ReadLine(kLineTimeout)) {
    s.Add(*line);
    if (!s.messages.empty() && done(s.messages.back())) return true;
  }
  return false;
}

bool isStage(const Json& m, const std::string& name) {
  return m.value("method", "") == "analysis/stage" && m["params"].value("name", "") == name;
}

bool isProgress(const Json& m, const std::string& status, const std::string& baseName) {
  return m.value("method", "") == "analysis/progress" &&
         m["params"].value("status", "") == status &&
         fs::path(m["params"].value("file", "")).filename() == baseName;
}

// seenBoth is a readUntil condition: both progress messages, each given as
// "STATUS FILE", have come, in either order.
std::function<bool(const Json&)> seenBoth(const std::string& first, const std::string& second) {
  auto seen = std::make_shared<std::set<std::string>>();
  return [=](const Json& m) {
    if (m.value("method", "") == "analysis/progress") {
      seen->insert(m["params"]["status"].get<std::string>() + " " +
                   fs::path(m["params"]["file"].get<std::string>()).filename().string());
    }
    return seen->contains(first) && seen->contains(second);
  };
}

class IdeMode : public ::testing::Test {
 protected:
  IdeMode() {
    options_.workingDir = work_.path().string();
    options_.env = testutil::IsolatedHome(home_.path().string());
  }

  std::vector<std::string> ideArgs(const std::string& executable, const fs::path& project,
                                   std::vector<std::string> extra) const {
    std::vector<std::string> argv{testutil::BinPath(executable),
                                  "analyze",
                                  project.string(),
                                  "--communication-format",
                                  "ide",
                                  "-j",
                                  "1"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    return argv;
  }
  fs::path fixture(const std::string& name) const {
    return testutil::SourcePath("tests/e2e/testdata/" + name);
  }
  // noReportWritten tells that the run left no report where a report would go.
  bool noReportWritten() const {
    return !fs::exists(work_.path() / "Veltrix.json") &&
           !fs::exists(home_.path() / "state" / "Veltrix LLC" / "quarlo-golang" / "reports");
  }

  testutil::TempDir work_;
  testutil::TempDir home_;
  testutil::ProcessOptions options_;
};

// writeSuppressFile lists in path the warnings of report on line 4 of a.go.
void writeSuppressFile(const fs::path& report, const fs::path& path) {
  report::JsonReportResult r = report::ReadJSONReport(report.string());
  ASSERT_EQ(r.error, nullptr) << r.error->Error();
  suppression::SuppressionFile file;
  for (const report::JsonWarning& w :
       r.report.warnings.value_or(std::vector<report::JsonWarning>{})) {
    const report::JsonWarningPosition& p = w.positions->front();
    if (std::string(suppression::BaseName(p.file)) != "a.go" || p.line != 4) continue;
    file.warnings.push_back(suppression::jsonWarningKey(w).key);
  }
  ASSERT_EQ(file.warnings.size(), 1u);
  std::ofstream(path) << suppression::encodeSuppressionFile(file);
}

TEST_F(IdeMode, StreamsStagesProgressAndWarningsInOrder) {
  fs::path project = work_.Write("m/go.mod", "module example.com/m\n\ngo 1.22\n").parent_path();
  work_.Write("m/a.go", e2e::kA);
  work_.Write("m/b.go", e2e::kB);
  work_.Write("m/c.go", "package m\n");
  fs::path report = work_.path() / "first.json";
  testutil::ProcessResult first = testutil::RunProcess(
      {testutil::BinPath("quarlo-golang"), "analyze", project.string(), "-o", report.string()},
      options_);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  fs::path suppress = work_.path() / "s.json";
  writeSuppressFile(report, suppress);
  fs::remove(report);

  testutil::LiveProcess child(
      ideArgs("quarlo-golang", project,
              {"--suppress-files", suppress.string(), "--source-tree-root", project.string()}),
      options_);
  auto [s, code] = readAll(child);
  EXPECT_EQ(code, 0) << child.Stderr();

  ASSERT_GE(s.messages.size(), 2u);
  EXPECT_EQ(s.messages[0], Json::parse(R"({"jsonrpc":"2.0","method":"analysis/stage",
            "params":{"version":1,"name":"Loading modules"}})"));
  EXPECT_EQ(s.messages[1], Json::parse(R"({"jsonrpc":"2.0","method":"analysis/stage",
            "params":{"version":1,"name":"Analyzing","amount":3}})"));
  EXPECT_EQ(s.WithMethod("analysis/stage").size(), 2u);
  // One thread: the files are started one after the other, each file's
  // warnings follow its start, and its end follows them (the end is sent by
  // another thread, so it may come after the next file's start). Progress
  // names each file by its full path.
  std::vector<std::string> started;
  for (const std::string& p : s.Progress()) {
    if (p.starts_with("started ")) started.push_back(p);
  }
  EXPECT_EQ(started, (std::vector<std::string>{"started a.go", "started b.go", "started c.go"}));
  for (const Json& m : s.WithMethod("analysis/progress")) {
    EXPECT_EQ(fs::path(m["params"]["file"].get<std::string>()).parent_path(), project) << m;
  }
  std::string current;  // the file last started
  std::set<std::string> finished;
  std::map<std::string, std::vector<Json>> warningsOf;
  for (const Json& m : s.messages) {
    if (m.value("method", "") == "analysis/progress") {
      std::string file = fs::path(m["params"]["file"].get<std::string>()).filename();
      if (m["params"]["status"] == "started") {
        current = file;
      } else {
        EXPECT_TRUE(finished.insert(file).second) << "finished twice: " << file;
      }
    } else if (m.value("method", "") == "analysis/warning") {
      ASSERT_FALSE(current.empty()) << "a warning before any file started: " << m;
      EXPECT_FALSE(finished.contains(current)) << "a warning after its file finished: " << m;
      warningsOf[current].push_back(m["params"]);
    }
  }
  EXPECT_EQ(finished, (std::set<std::string>{"a.go", "b.go", "c.go"}));
  ASSERT_EQ(warningsOf["a.go"].size(), 3u);
  ASSERT_EQ(warningsOf["b.go"].size(), 1u);
  EXPECT_EQ(warningsOf.count("c.go"), 0u);
  // Raw records, paths under the source-tree root replaced; the suppressed
  // warning stays, marked with the file that suppresses it.
  for (const Json& w : warningsOf["a.go"]) {
    EXPECT_EQ(w["version"], 2) << w;
    EXPECT_EQ(w["code"], "V8001") << w;
    EXPECT_EQ(w["sourceLocations"][0]["file"], "|?|/a.go") << w;
    int line = w["sourceLocations"][0]["regions"][0]["startLine"];
    if (line == 4) {
      EXPECT_EQ(w["suppressedBy"], Json::array({suppress.string()})) << w;
    } else {
      EXPECT_FALSE(w.contains("suppressedBy")) << w;
    }
  }
  EXPECT_TRUE(s.Responses().empty());
  EXPECT_TRUE(noReportWritten());
  EXPECT_THAT(child.Stderr(), Not(HasSubstr("Analysis completed")));
}

// keyOfEntry reads an entry's key back from its file name.
cache::Key keyOfEntry(const fs::path& file) {
  std::string hex = file.filename().string();
  cache::Key key{};
  for (size_t i = 0; i < key.size() && 2 * i + 1 < hex.size(); ++i) {
    key[i] = static_cast<uint8_t>(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
  }
  return key;
}

// A second run of an unchanged project streams from the result cache what
// the first one found, file by file as an analysis does. To tell a replay
// from a new analysis, the test removes b.go's warning from the entry.
TEST_F(IdeMode, SecondRunStreamsTheCachedResultFileByFile) {
  fs::path project = work_.Write("m/go.mod", "module example.com/m\n\ngo 1.22\n").parent_path();
  work_.Write("m/a.go", e2e::kA);
  work_.Write("m/b.go", e2e::kB);
  testutil::LiveProcess cold(ideArgs("quarlo-golang", project, {}), options_);
  auto [first, coldCode] = readAll(cold);
  ASSERT_EQ(coldCode, 0) << cold.Stderr();
  ASSERT_EQ(first.WithMethod("analysis/warning").size(), 4u);

  fs::path entries = cache::ResultsDir((home_.path() / "cache" / "quarlo-golang").string());
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(entries)) files.push_back(e.path());
  ASSERT_EQ(files.size(), 2u);  // the project's and its one package's
  for (const fs::path& file : files) {
    cache::Key key = keyOfEntry(file);
    cache::Entry entry;
    ASSERT_EQ(cache::DecodeEntry(testutil::ReadFile(file), key, entry), nullptr);
    for (cache::FileResult& result : entry.Files) {
      if (fs::path(result.Filename).filename() == "b.go") result.Diagnostics.clear();
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << cache::EncodeEntry(key, entry);
  }

  testutil::LiveProcess warm(ideArgs("quarlo-golang", project, {}), options_);
  auto [second, warmCode] = readAll(warm);
  ASSERT_EQ(warmCode, 0) << warm.Stderr();
  EXPECT_EQ(second.messages.front(), first.messages.front());  // "Loading modules"
  EXPECT_EQ(second.WithMethod("analysis/stage"), first.WithMethod("analysis/stage"));
  EXPECT_EQ(second.Progress(), (std::vector<std::string>{"started a.go", "finished a.go",
                                                         "started b.go", "finished b.go"}));
  std::vector<Json> coldOfA, warmAll = second.WithMethod("analysis/warning");
  for (const Json& w : first.WithMethod("analysis/warning")) {
    if (fs::path(w["params"]["sourceLocations"][0]["file"].get<std::string>()).filename() ==
        "a.go") {
      coldOfA.push_back(w);
    }
  }
  EXPECT_EQ(warmAll, coldOfA);  // a.go's three warnings, as the first run sent them
  // Each warning lies between its file's start and end.
  std::string open;
  for (const Json& m : second.messages) {
    if (m.value("method", "") == "analysis/progress") {
      open = m["params"]["status"] == "started" ? m["params"]["file"].get<std::string>() : "";
    } else if (m.value("method", "") == "analysis/warning") {
      EXPECT_EQ(m["params"]["sourceLocations"][0]["file"], open) << m;
    }
  }
  EXPECT_TRUE(noReportWritten());
}

// After an edit of one package, the files of the others come from the
// result cache and the edited one is analysed: the IDE gets the whole
// count, every file's start and end, and every warning while its file is
// open. To tell a replay from an analysis, a.go's entries lose its warnings.
TEST_F(IdeMode, RunAfterAnEditStreamsCachedAndAnalysedFiles) {
  fs::path project = work_.Write("m/go.mod", "module example.com/m\n\ngo 1.22\n").parent_path();
  auto inPackage = [](std::string text, const std::string& name) {
    return "package " + name + text.substr(text.find('\n'));
  };
  work_.Write("m/a/a.go", inPackage(e2e::kA, "a"));
  work_.Write("m/b/b.go", inPackage(e2e::kB, "b"));
  testutil::LiveProcess cold(ideArgs("quarlo-golang", project, {}), options_);
  auto [first, coldCode] = readAll(cold);
  ASSERT_EQ(coldCode, 0) << cold.Stderr();
  fs::path entries = cache::ResultsDir((home_.path() / "cache" / "quarlo-golang").string());
  for (const auto& e : fs::directory_iterator(entries)) {
    cache::Key key = keyOfEntry(e.path());
    cache::Entry entry;
    ASSERT_EQ(cache::DecodeEntry(testutil::ReadFile(e.path()), key, entry), nullptr);
    for (cache::FileResult& result : entry.Files) {
      if (fs::path(result.Filename).filename() == "a.go") result.Diagnostics.clear();
    }
    std::ofstream(e.path(), std::ios::binary | std::ios::trunc) << cache::EncodeEntry(key, entry);
  }
  work_.Write("m/b/b.go", inPackage(e2e::kB, "b") + "\n// edited\n");

  testutil::LiveProcess warm(ideArgs("quarlo-golang", project, {}), options_);
  auto [second, warmCode] = readAll(warm);
  ASSERT_EQ(warmCode, 0) << warm.Stderr();
  EXPECT_EQ(second.WithMethod("analysis/stage"), first.WithMethod("analysis/stage"));
  std::vector<std::string> progress = second.Progress();
  std::sort(progress.begin(), progress.end());
  EXPECT_EQ(progress, (std::vector<std::string>{"finished a.go", "finished b.go", "started a.go",
                                                "started b.go"}));
  auto byMessage = [](std::vector<Json> warnings) {
    std::vector<std::string> out;
    for (const Json& w : warnings) out.push_back(w["params"].dump());
    std::sort(out.begin(), out.end());
    return out;
  };
  std::vector<Json> coldOfB;
  for (const Json& w : first.WithMethod("analysis/warning")) {
    if (fs::path(w["params"]["sourceLocations"][0]["file"].get<std::string>()).filename() ==
        "b.go") {
      coldOfB.push_back(w);
    }
  }
  ASSERT_FALSE(coldOfB.empty());
  EXPECT_EQ(byMessage(second.WithMethod("analysis/warning")), byMessage(coldOfB));
  std::set<std::string> open;
  for (const Json& m : second.messages) {
    if (m.value("method", "") == "analysis/progress") {
      std::string file = m["params"]["file"].get<std::string>();
      if (m["params"]["status"] == "started") {
        open.insert(file);
      } else {
        open.erase(file);
      }
    } else if (m.value("method", "") == "analysis/warning") {
      EXPECT_TRUE(open.contains(m["params"]["sourceLocations"][0]["file"].get<std::string>())) << m;
    }
  }
}

TEST_F(IdeMode, ProjectWithoutFilesAnnouncesAnAnalysisWithoutAmount) {
  testutil::LiveProcess child(ideArgs("quarlo-golang", fixture("noGoMod"), {}), options_);
  auto [s, code] = readAll(child);
  EXPECT_EQ(code, 0) << child.Stderr();
  ASSERT_EQ(s.messages.size(), 2u) << child.Stderr();
  EXPECT_TRUE(isStage(s.messages[0], "Loading modules"));
  EXPECT_EQ(s.messages[1], Json::parse(R"({"jsonrpc":"2.0","method":"analysis/stage",
            "params":{"version":1,"name":"Analyzing"}})"));
  EXPECT_TRUE(noReportWritten());
}

TEST_F(IdeMode, PlainNoticesGoToStandardErrorAndLeaveTheStreamClean) {
  fs::path project =
      work_.Write("m/go.mod", "module example.com/m\n\ngo 1.99\n\ntoolchain go1.99.1\n")
          .parent_path();
  work_.Write("m/b.go", e2e::kB);
  options_.env["GOTOOLCHAIN"] = "local";
  testutil::LiveProcess child(ideArgs("quarlo-golang", project, {"--keep-intermediate-files"}),
                              options_);
  auto [s, code] = readAll(child);  // every line of standard output is a message
  EXPECT_EQ(code, 0) << child.Stderr();
  EXPECT_EQ(s.WithMethod("analysis/warning").size(), 1u);
  EXPECT_THAT(child.Stderr(), HasSubstr("module requires Go 1.99."));
  EXPECT_THAT(child.Stderr(), HasSubstr("The log file is saved at the following path: "));
}

// bigModule writes a module of files whose analysis takes long enough, in
// all, for a cancel request to arrive while it runs.
fs::path bigModule(const testutil::TempDir& dir, int files) {
  dir.Write("big/go.mod", "module example.com/big\n\ngo 1.22\n");
  for (int f = 0; f < files; ++f) {
    std::string text = "package big\n";
    for (int fn = 0; fn < 20; ++fn) {
      std::string name = "f" + std::to_string(f) + "_" + std::to_string(fn);
      text += "\nfunc " + name +
              "(a, b []int, n int) int {\n"
              "\ts := 0\n"
              "\tfor i := 0; i < n; i++ {\n"
              "\t\tif a[i] == a[i] && b[i] > 0 {\n"
              "\t\t\ts += a[i] * b[i]\n"
              "\t\t} else if b[i] < 0 {\n"
              "\t\t\ts -= b[i]\n"
              "\t\t}\n"
              "\t}\n"
              "\treturn s\n"
              "}\n";
    }
    dir.Write("big/f" + std::to_string(f) + ".go", text);
  }
  return dir.path() / "big";
}

TEST_F(IdeMode, AnswersEveryRequestAndStopsStartingFilesOnceCancelled) {
  constexpr int kFiles = 300;
  fs::path project = bigModule(work_, kFiles);
  testutil::LiveProcess child(ideArgs("quarlo-golang", project, {}), options_);
  stream s;
  ASSERT_TRUE(readUntil(child, s, [](const Json& m) { return isStage(m, "Analyzing"); }))
      << child.Stderr();
  EXPECT_EQ(s.messages.back()["params"]["amount"], kFiles);

  struct request {
    std::string line;
    Json wantResponse;
  };
  const request malformed[] = {
      {"{\"jsonrpc\":\"2.0\",\"method\":\"analysis/cancel\"}\n",
       R"({"jsonrpc":"2.0","id":null,"error":{"code":-32600,"message":"Invalid request"}})"_json},
      {"{\"jsonrpc\":\"2.0\",\"id\":3,\"method\":\"analysis/pause\"}\n",
       R"({"jsonrpc":"2.0","id":3,"error":{"code":-32601,"message":"Method not found"}})"_json},
      {"{\"jsonrpc\":\"2.0\",\"id\":\"4\",\"method\":\"analysis/cancel\"}\n",
       Json{{"jsonrpc", "2.0"},
            {"id", nullptr},
            {"error", {{"code", -32603}, {"message", "the request's \"id\" is not an integer"}}}}},
      {"\n", nullptr},  // blank: no answer
      {std::string(70000, '{') + "\n",
       R"({"jsonrpc":"2.0","id":null,"error":{"code":-32600,
           "message":"Invalid request: the line is longer than 65536 bytes"}})"_json},
  };
  for (const request& r : malformed) {
    ASSERT_TRUE(child.Write(r.line));
    if (r.wantResponse.is_null()) continue;
    ASSERT_TRUE(readUntil(child, s, [](const Json& m) { return m.contains("id"); }));
    EXPECT_EQ(s.messages.back(), r.wantResponse);
  }
  // Not JSON at all: a parse error, whose text is the parser's.
  ASSERT_TRUE(child.Write("cancel, please\n"));
  ASSERT_TRUE(readUntil(child, s, [](const Json& m) { return m.contains("id"); }));
  EXPECT_EQ(s.messages.back()["id"], nullptr);
  EXPECT_EQ(s.messages.back()["error"]["code"], -32700);

  ASSERT_TRUE(child.Write("{\"jsonrpc\":\"2.0\",\"id\":7,\"method\":\"analysis/cancel\"}\n"));
  ASSERT_TRUE(readUntil(child, s, [](const Json& m) { return m.contains("id"); }));
  EXPECT_EQ(s.messages.back(),
            R"({"jsonrpc":"2.0","id":7,"result":{"version":1,"state":"cancelling"}})"_json);
  size_t startedBeforeCancel = 0;
  for (const std::string& p : s.Progress()) startedBeforeCancel += p.starts_with("started ");

  auto [after, code] = readAll(child);
  EXPECT_EQ(code, kExitInterrupted) << child.Stderr();
  // The one file that a worker may have taken before the cancellation took
  // hold, and nothing after it.
  size_t startedAfter = 0;
  for (const std::string& p : after.Progress()) startedAfter += p.starts_with("started ");
  EXPECT_LE(startedAfter, 1u);
  EXPECT_LT(startedBeforeCancel + startedAfter, static_cast<size_t>(kFiles))
      << "the run ended before the cancellation";
  EXPECT_TRUE(after.Responses().empty());
  EXPECT_TRUE(noReportWritten());
}

TEST_F(IdeMode, MessagesOfTwoWorkersNeverMix) {
  constexpr int kFiles = 100;
  fs::path project = bigModule(work_, kFiles);
  std::vector<std::string> argv = ideArgs("quarlo-golang", project, {});
  argv[argv.size() - 1] = "2";  // -j 2
  testutil::LiveProcess child(argv, options_);
  auto [s, code] = readAll(child);  // every line a whole message
  EXPECT_EQ(code, 0) << child.Stderr();
  std::map<std::string, int> started, finished;
  std::set<std::string> withWarnings;
  std::string previousWarningFile;
  for (const Json& m : s.messages) {
    std::string method = m.value("method", "");
    if (method == "analysis/progress") {
      std::string file = m["params"]["file"];
      ++(m["params"]["status"] == "started" ? started : finished)[file];
      previousWarningFile.clear();
    } else if (method == "analysis/warning") {
      std::string file = m["params"]["sourceLocations"][0]["file"];
      // A file's warnings come in one run: a file seen before, and not
      // just now, would mean that another file's warnings came between.
      if (file != previousWarningFile) {
        EXPECT_TRUE(withWarnings.insert(file).second) << "warnings of " << file << " split";
      }
      EXPECT_EQ(started[file], 1) << "a warning of a file not started: " << file;
      EXPECT_EQ(finished[file], 0) << "a warning after its file finished: " << file;
      previousWarningFile = file;
    }
  }
  EXPECT_EQ(started.size(), static_cast<size_t>(kFiles));
  EXPECT_EQ(finished.size(), static_cast<size_t>(kFiles));
  for (const auto& [file, count] : started) EXPECT_EQ(count, 1) << file;
  for (const auto& [file, count] : finished) EXPECT_EQ(count, 1) << file;
  EXPECT_EQ(withWarnings.size(), static_cast<size_t>(kFiles));
}

// kHangingGo stands in for a `go` whose package listing never answers.
constexpr const char* kHangingGo =
    "#!/bin/sh\n"
    "case \"$1 $2\" in 'list -m' | mod*) exit 1 ;; esac\n"
    "exec sleep 60\n";

// How a test stops the run: a signal, or the IDE's cancel request.
enum class stopBy { kInterrupt, kCancelRequest };

void stop(testutil::LiveProcess& child, stopBy how) {
  if (how == stopBy::kInterrupt) {
    child.Signal(SIGINT);
  } else {
    child.Write("{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"analysis/cancel\"}\n");
  }
}

TEST_F(IdeMode, StoppedWhileLoadingEndsWithoutAnalysis) {
  testutil::TempDir bin;
  fs::path go = bin.Write("go", kHangingGo);
  fs::permissions(go, fs::perms::owner_all);
  const char* path = std::getenv("PATH");
  options_.env["PATH"] = bin.path().string() + ":" + (path != nullptr ? path : "/usr/bin:/bin");
  for (stopBy how : {stopBy::kInterrupt, stopBy::kCancelRequest}) {
    testutil::LiveProcess child(ideArgs("quarlo-golang", fixture("three"), {}), options_);
    stream s;
    ASSERT_TRUE(readUntil(child, s, [](const Json& m) { return isStage(m, "Loading modules"); }));
    stop(child, how);
    auto [rest, code] = readAll(child);
    EXPECT_EQ(code, kExitInterrupted) << child.Stderr();
    EXPECT_TRUE(rest.WithMethod("analysis/stage").empty());
    EXPECT_TRUE(rest.WithMethod("analysis/progress").empty());
    EXPECT_EQ(rest.Responses().size(), how == stopBy::kCancelRequest ? 1u : 0u);
    EXPECT_THAT(child.Stderr(), Not(HasSubstr("Analysis was stopped by user.")));
    EXPECT_TRUE(noReportWritten());
  }
}

TEST_F(IdeMode, StoppedWhileAnalysingSendsNothingForFilesNotStarted) {
  for (stopBy how : {stopBy::kInterrupt, stopBy::kCancelRequest}) {
    // The test driver's marker rule waits in b.go until the run is cancelled.
    testutil::LiveProcess child(ideArgs("quarlo-golang-run-driver", fixture("interrupted"), {}),
                                options_);
    stream s;
    ASSERT_TRUE(readUntil(child, s, seenBoth("finished a.go", "started b.go"))) << child.Stderr();
    stop(child, how);
    auto [rest, code] = readAll(child);
    EXPECT_EQ(code, kExitInterrupted) << child.Stderr();
    s.messages.insert(s.messages.end(), rest.messages.begin(), rest.messages.end());
    // b.go was under analysis: its warning is still sent. c.go never starts.
    std::vector<std::string> progress = s.Progress();
    EXPECT_THAT(progress, Not(::testing::Contains(HasSubstr("c.go"))));
    std::vector<Json> warnings = s.WithMethod("analysis/warning");
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_THAT(warnings[1]["params"]["sourceLocations"][0]["file"].get<std::string>(),
                HasSubstr("b.go"));
    EXPECT_TRUE(noReportWritten());
  }
}

// cpuTicks is the processor time that pid has used, in clock ticks.
long cpuTicks(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  std::getline(in, stat);
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  // Fields 3 to 13 come before utime (14) and stime (15).
  for (int i = 3; i <= 13; ++i) fields >> field;
  fields >> utime >> stime;
  return utime + stime;
}

TEST_F(IdeMode, EndOfInputNeitherCancelsNorKeepsTheProcessorBusy) {
  testutil::LiveProcess child(ideArgs("quarlo-golang-run-driver", fixture("interrupted"), {}),
                              options_);
  stream s;
  // Every message before the wait: a.go's end comes from another thread, maybe after b.go's start.
  ASSERT_TRUE(readUntil(child, s, seenBoth("finished a.go", "started b.go"))) << child.Stderr();
  ASSERT_TRUE(child.Write("\n" + std::string(100000, 'x') + "\n\n"));
  ASSERT_TRUE(readUntil(child, s, [](const Json& m) { return m.contains("id"); }));
  EXPECT_EQ(s.messages.back()["error"]["code"], -32600);
  child.CloseInput();
  long before = cpuTicks(child.Pid());
  std::this_thread::sleep_for(std::chrono::seconds(1));
  long used = cpuTicks(child.Pid()) - before;
  EXPECT_LT(used, sysconf(_SC_CLK_TCK) / 5) << "a second of waiting used " << used << " ticks";
  // Still waiting for the cancellation, which only the interrupt brings now.
  EXPECT_FALSE(child.ReadLine(std::chrono::milliseconds(200)).has_value());
  child.Signal(SIGINT);
  auto [rest, code] = readAll(child);
  EXPECT_EQ(code, kExitInterrupted) << child.Stderr();
}

}  // namespace
}  // namespace quarlo
