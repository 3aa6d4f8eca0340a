/*
 * Checks that each notification sender writes exactly one compact JSON line through a
 * MessageWriter. capture stands in for the writer and keeps what it is given, and each case's
 * single message is compared as exact text.
 */
#include "analyzer/communication/jsonRpc.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quarlo::communication {
namespace {

// capture keeps the messages written to it.
class capture final : public MessageWriter {
 public:
  // Only WriteMessage is overridden; each call adds one entry, which is what the message count
  // checks.
  void WriteMessage(std::string message) override { messages.push_back(std::move(message)); }
  std::vector<std::string> messages;
};

report::RawJsonLog sampleWarning() {
  report::RawJsonLog record;
  record.code = "V8001";
  record.message = "a <b>";
  record.level = 2;
  // The region's two zeros do not appear in the expected warning, which lists startLine 3,
  // startColumn 5 and the three hashes.
  record.sourceLocations = {{"|?|/a.go", {{3, 0, 5, 0, 1, 2, 3}}}};
  record.suppressedBy = {"/p/s.json"};
  return record;
}

struct messageCase {
  const char* name;
  std::function<void(MessageWriter&)> send;
  std::string want;
};

TEST(JsonRpcNotifications, EachIsOneCompactObject) {
  const messageCase cases[] = {
      {"loading", WriteJsonRpcStageLoadingModules,
       R"({"jsonrpc":"2.0","method":"analysis/stage","params":{"version":1,"name":"Loading modules"}})"},
      {"analyzing three", [](MessageWriter& w) { WriteJsonRpcStageAnalyzing(w, 3); },
       R"({"jsonrpc":"2.0","method":"analysis/stage","params":{"version":1,"name":"Analyzing","amount":3}})"},
      {"analyzing none", [](MessageWriter& w) { WriteJsonRpcStageAnalyzing(w, 0); },
       R"({"jsonrpc":"2.0","method":"analysis/stage","params":{"version":1,"name":"Analyzing"}})"},
      {"negative amount", [](MessageWriter& w) { WriteJsonRpcStageAnalyzing(w, -4); },
       R"({"jsonrpc":"2.0","method":"analysis/stage","params":{"version":1,"name":"Analyzing"}})"},
      {"started", [](MessageWriter& w) { WriteJsonRpcProgressStart(w, "/p/a.go"); },
       R"({"jsonrpc":"2.0","method":"analysis/progress","params":{"version":1,"status":"started","file":"/p/a.go"}})"},
      // A file name with a line feed must not break the message's line.
      {"finished", [](MessageWriter& w) { WriteJsonRpcProgressFinish(w, "/p/\"x\"\n<&>.go"); },
       R"({"jsonrpc":"2.0","method":"analysis/progress","params":{"version":1,"status":"finished","file":"/p/\"x\"\n\u003c\u0026\u003e.go"}})"},
      {"warning", [](MessageWriter& w) { WriteRawJsonToStdout(w, sampleWarning()); },
       R"({"jsonrpc":"2.0","method":"analysis/warning","params":{"version":2,"code":"V8001","message":"a \u003cb\u003e","level":2,"sourceLocations":[{"file":"|?|/a.go","regions":[{"startLine":3,"startColumn":5,"prevLineHash":1,"currLineHash":2,"nextLineHash":3}]}],"suppressedBy":["/p/s.json"]}})"},
  };
  for (const messageCase& c : cases) {
    // A fresh capture for each case keeps the count at one message per sender.
    capture out;
    c.send(out);
    ASSERT_EQ(out.messages.size(), 1u) << c.name;
    EXPECT_EQ(out.messages[0], c.want) << c.name;
  }
}

}  // namespace
}  // namespace quarlo::communication
