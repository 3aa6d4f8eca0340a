// The IDE mode's messages: JSON-RPC 2.0 notifications that the analyzer
// streams on standard output while it runs, each one compact JSON object on
// a line of its own, written in one piece.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/report/rawJson.h"

namespace quarlo::communication {

// kJsonRpcVersion is the "jsonrpc" of every message.
inline constexpr std::string_view kJsonRpcVersion = "2.0";

// kParamsVersion is the "version" of every notification's and response's
// own parameters.
inline constexpr int64_t kParamsVersion = 1;

// The notification methods, in the order in which a run sends them.
inline constexpr std::string_view kStageMethod = "analysis/stage";
inline constexpr std::string_view kProgressMethod = "analysis/progress";
inline constexpr std::string_view kWarningMethod = "analysis/warning";

// The stage names.
inline constexpr std::string_view kStageLoadingModules = "Loading modules";
inline constexpr std::string_view kStageAnalyzing = "Analyzing";

// The progress statuses.
inline constexpr std::string_view kProgressStarted = "started";
inline constexpr std::string_view kProgressFinished = "finished";

// MessageWriter takes complete messages, each one line without its line
// feed, and sends them on in the order it gets them. Implementations are
// safe for use by several threads at once.
class MessageWriter {
 public:
  virtual ~MessageWriter() = default;
  virtual void WriteMessage(std::string message) = 0;
  // WriteMessages sends messages together: the stream's writers let nothing
  // come between them. This default sends them one by one.
  virtual void WriteMessages(std::vector<std::string> messages);
};

// StdoutMessageWriter is the process's writer: standard output.
MessageWriter& StdoutMessageWriter();

// marshalAndWriteJsonToStdout writes message, one compact JSON object, and a
// line feed to standard output in one write. Failures are ignored.
void marshalAndWriteJsonToStdout(std::string_view message);

// stageParams are the parameters of a stage notification.
struct stageParams {
  int64_t version = kParamsVersion;
  std::string name;
  int64_t amount = 0;  // omitted when 0; a negative amount is sent as 0
};

// progressParams are the parameters of a progress notification.
struct progressParams {
  int64_t version = kParamsVersion;
  std::string status;  // kProgressStarted or kProgressFinished
  std::string file;    // the file as the job names it
};

// MarshalNotification encodes a notification of method whose params are
// paramsJson, itself compact JSON.
std::string MarshalNotification(std::string_view method, std::string_view paramsJson);
std::string MarshalStageParams(const stageParams& params);
std::string MarshalProgressParams(const progressParams& params);

// WriteJsonRpcStageLoadingModules sends the stage of the project's loading.
void WriteJsonRpcStageLoadingModules(MessageWriter& out);

// WriteJsonRpcStageAnalyzing sends the stage of the analysis of amount files.
void WriteJsonRpcStageAnalyzing(MessageWriter& out, int64_t amount);

// WriteJsonRpcProgressStart says that the analysis of file begins.
void WriteJsonRpcProgressStart(MessageWriter& out, std::string_view file);

// WriteJsonRpcProgressFinish says that file's analysis and warnings are done.
void WriteJsonRpcProgressFinish(MessageWriter& out, std::string_view file);

// WriteRawJsonToStdout sends one warning as its raw record.
void WriteRawJsonToStdout(MessageWriter& out, const report::RawJsonLog& record);

// MarshalWarning encodes the warning notification of record, for the
// warnings of one file that are sent together.
std::string MarshalWarning(const report::RawJsonLog& record);

}  // namespace quarlo::communication
