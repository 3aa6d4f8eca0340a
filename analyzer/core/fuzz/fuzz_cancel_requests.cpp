// A fuzz target for the IDE mode's reader of standard input: whatever bytes
// come, every answer is one well-formed JSON-RPC response on one line, the
// lines are cut where a plain split at line feeds cuts them, and the run is
// cancelled at most once, after the answer to a cancel request.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/communication/jsonRpcUtils.h"
#include "analyzer/core/cancel_reader.h"

namespace {

using quarlo::communication::CheckCancelRequest;
using quarlo::core::kMaxRequestLine;

class capture final : public quarlo::communication::MessageWriter {
 public:
  void WriteMessage(std::string message) override { messages.push_back(std::move(message)); }
  std::vector<std::string> messages;
};

void require(bool condition) {
  if (!condition) std::abort();
}

// expectedAnswers is how many answers the input's lines earn when they are
// split at line feeds: one per non-blank line, the last line counting
// without its line feed too, up to and including the first cancel request.
size_t expectedAnswers(std::string_view input, bool& cancels) {
  size_t answers = 0;
  cancels = false;
  while (!input.empty()) {
    size_t feed = input.find('\n');
    std::string_view line = input.substr(0, feed);
    input.remove_prefix(feed == std::string_view::npos ? input.size() : feed + 1);
    if (line.size() > kMaxRequestLine) {
      ++answers;
      continue;
    }
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    ++answers;
    if (CheckCancelRequest(line).isCancelRequest) {
      cancels = true;
      break;
    }
  }
  return answers;
}

void checkResponse(const std::string& message) {
  require(message.find('\n') == std::string::npos);
  nlohmann::json response = nlohmann::json::parse(message, nullptr, false);
  require(response.is_object());
  require(response.value("jsonrpc", "") == "2.0");
  require(response.contains("id") &&
          (response["id"].is_null() || response["id"].is_number_integer()));
  require(response.contains("result") != response.contains("error"));
  if (response.contains("error")) {
    int64_t code = response["error"].value("code", int64_t{0});
    require(code == -32700 || code == -32600 || code == -32601 || code == -32603);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int fd = memfd_create("requests", MFD_CLOEXEC);
  if (fd < 0) return 0;
  size_t written = 0;
  while (written < size) {
    ssize_t n = write(fd, data + written, size - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  lseek(fd, 0, SEEK_SET);
  capture out;
  int cancels = 0;
  quarlo::core::readCancelRequests(fd, out, [&cancels] { ++cancels; });
  close(fd);

  bool wantCancel = false;
  std::string_view input(reinterpret_cast<const char*>(data), written);
  require(out.messages.size() == expectedAnswers(input, wantCancel));
  require(cancels == (wantCancel ? 1 : 0));
  for (const std::string& message : out.messages) checkResponse(message);
  if (cancels == 1) require(out.messages.back().find("\"result\"") != std::string::npos);
  return 0;
}
