/*
 * Builds JSON-RPC notifications, each a compact JSON object with jsonrpc, method and optional
 * params members, and sends them through a MessageWriter. The stage, progress and warning helpers
 * first marshal their params with MarshalStageParams, MarshalProgressParams or EncodeRawJsonLog.
 * They then wrap that text with MarshalNotification and hand the result to WriteMessage. The
 * writer from StdoutMessageWriter ends each message with a newline and hands the text to
 * logger::WriteMessageToStdout in a single call.
 */
#include "analyzer/communication/jsonRpc.h"

#include <algorithm>
#include <utility>

#include "analyzer/logger/stdout.h"
#include "analyzer/report/json_writer.h"

namespace quarlo::communication {
namespace {

using report::JsonLayout;
using report::JsonWriter;

class stdoutMessageWriter final : public MessageWriter {
 public:
  // Each message goes out as its own line through marshalAndWriteJsonToStdout.
  void WriteMessage(std::string message) override { marshalAndWriteJsonToStdout(message); }
  // One write for all, so that another thread's message cannot come between.
  void WriteMessages(std::vector<std::string> messages) override {
    // For {"a", "b"}, the single write is "a\nb\n"; an empty list writes nothing.
    std::string lines;
    for (const std::string& message : messages) {
      lines += message;
      lines += '\n';
    }
    if (!lines.empty()) logger::WriteMessageToStdout(lines);
  }
};

void sendNotification(MessageWriter& out, std::string_view method, std::string_view paramsJson) {
  out.WriteMessage(MarshalNotification(method, paramsJson));
}

void sendProgress(MessageWriter& out, std::string_view status, std::string_view file) {
  progressParams params{kParamsVersion, std::string(status), std::string(file)};
  sendNotification(out, kProgressMethod, MarshalProgressParams(params));
}

}  // namespace

// This default for writers without a batched write issues one WriteMessage per message, so other
// output may come between them.
void MessageWriter::WriteMessages(std::vector<std::string> messages) {
  for (std::string& message : messages) WriteMessage(std::move(message));
}

MessageWriter& StdoutMessageWriter() {
  static auto* const writer = new stdoutMessageWriter;  // never destroyed: threads write at exit
  return *writer;
}

void marshalAndWriteJsonToStdout(std::string_view message) {
  std::string line;
  // The message and its newline are joined first, so the line leaves in one write.
  line.reserve(message.size() + 1);
  line.append(message);
  line += '\n';
  logger::WriteMessageToStdout(line);
}

std::string MarshalNotification(std::string_view method, std::string_view paramsJson) {
  JsonWriter w(JsonLayout::kCompact);
  w.BeginObject();
  w.Key("jsonrpc");
  w.String(kJsonRpcVersion);
  w.Key("method");
  w.String(method);
  // An empty paramsJson leaves out the params member entirely. Otherwise paramsJson is inserted
  // raw, so it must already be valid JSON.
  if (!paramsJson.empty()) {
    w.Key("params");
    w.Raw(paramsJson);
  }
  w.EndObject();
  return w.Take();
}

std::string MarshalStageParams(const stageParams& params) {
  JsonWriter w(JsonLayout::kCompact);
  w.BeginObject();
  w.Key("version");
  w.Int(params.version);
  w.Key("name");
  w.String(params.name);
  // A negative amount is clamped to 0 before it is passed on.
  report::WriteIntUnlessZero(w, "amount", std::max<int64_t>(params.amount, 0));
  w.EndObject();
  return w.Take();
}

std::string MarshalProgressParams(const progressParams& params) {
  JsonWriter w(JsonLayout::kCompact);
  w.BeginObject();
  w.Key("version");
  w.Int(params.version);
  w.Key("status");
  w.String(params.status);
  w.Key("file");
  w.String(params.file);
  w.EndObject();
  return w.Take();
}

void WriteJsonRpcStageLoadingModules(MessageWriter& out) {
  // The loading stage carries an amount of 0.
  stageParams params{kParamsVersion, std::string(kStageLoadingModules), 0};
  sendNotification(out, kStageMethod, MarshalStageParams(params));
}

void WriteJsonRpcStageAnalyzing(MessageWriter& out, int64_t amount) {
  stageParams params{kParamsVersion, std::string(kStageAnalyzing), amount};
  sendNotification(out, kStageMethod, MarshalStageParams(params));
}

void WriteJsonRpcProgressStart(MessageWriter& out, std::string_view file) {
  sendProgress(out, kProgressStarted, file);
}

void WriteJsonRpcProgressFinish(MessageWriter& out, std::string_view file) {
  sendProgress(out, kProgressFinished, file);
}

void WriteRawJsonToStdout(MessageWriter& out, const report::RawJsonLog& record) {
  out.WriteMessage(MarshalWarning(record));
}

std::string MarshalWarning(const report::RawJsonLog& record) {
  // The encoded log record becomes the params of a notification under kWarningMethod.
  return MarshalNotification(kWarningMethod, report::EncodeRawJsonLog(record));
}

}  // namespace quarlo::communication
