// The IDE stream of one analysis, held back while the project still loads.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "analyzer/communication/jsonRpc.h"

namespace quarlo::core {

// heldMessages passes messages on to another writer, but keeps them, in
// order, until Release. Files are analysed while later parts of the project
// are still being loaded, and the stream must announce the analysis, with
// the number of files, before the first file's messages.
class heldMessages final : public communication::MessageWriter {
 public:
  explicit heldMessages(communication::MessageWriter& out) : out_(out) {}

  void WriteMessage(std::string message) override;
  void WriteMessages(std::vector<std::string> messages) override;

  // Release sends the kept messages and, from then on, passes every message
  // straight on.
  void Release();

 private:
  communication::MessageWriter& out_;
  std::mutex mu_;  // keeps the order of the kept messages and those that follow
  bool held_ = true;
  std::vector<std::string> kept_;
};

}  // namespace quarlo::core
