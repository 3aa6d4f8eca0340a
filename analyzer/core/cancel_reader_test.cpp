#include "analyzer/core/cancel_reader.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "analyzer/core/held_messages.h"

namespace quarlo::core {
namespace {

// capture keeps the messages written to it; the reader writes from its own thread.
class capture final : public communication::MessageWriter {
 public:
  void WriteMessage(std::string message) override {
    std::lock_guard lock(mu_);
    lines_.push_back(std::move(message));
  }
  std::vector<std::string> Lines() {
    std::lock_guard lock(mu_);
    return lines_;
  }

 private:
  std::mutex mu_;
  std::vector<std::string> lines_;
};

// readerOnPipe runs readCancelRequests on the read end of a pipe that the
// test writes to.
class readerOnPipe {
 public:
  readerOnPipe() {
    EXPECT_EQ(::pipe(fds_), 0);
    thread_ = std::thread([this] { readCancelRequests(fds_[0], out, [this] { ++cancels; }); });
  }
  ~readerOnPipe() {
    CloseInput();
    if (thread_.joinable()) thread_.join();
    ::close(fds_[0]);
  }

  void Write(const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
      ssize_t n = ::write(fds_[1], text.data() + done, text.size() - done);
      if (n <= 0) return;  // the reader stopped reading: the rest is not wanted
      done += static_cast<size_t>(n);
    }
  }
  void CloseInput() {
    if (fds_[1] >= 0) ::close(fds_[1]);
    fds_[1] = -1;
  }
  // Finish ends the input and waits for the reader to return.
  void Finish() {
    CloseInput();
    thread_.join();
  }
  // CpuTime is how much processor time the reader's thread has used.
  std::chrono::nanoseconds CpuTime() {
    clockid_t clock;
    timespec used{};
    if (pthread_getcpuclockid(thread_.native_handle(), &clock) != 0) return {};
    clock_gettime(clock, &used);
    return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
  }

  capture out;
  std::atomic<int> cancels{0};

 private:
  int fds_[2] = {-1, -1};
  std::thread thread_;
};

constexpr const char* kCancel = R"({"jsonrpc":"2.0","id":7,"method":"analysis/cancel"})";
constexpr const char* kCancelling =
    R"({"jsonrpc":"2.0","id":7,"result":{"version":1,"state":"cancelling"}})";
constexpr const char* kInvalid =
    R"({"jsonrpc":"2.0","id":null,"error":{"code":-32600,"message":"Invalid request"}})";
constexpr const char* kTooLong =
    R"({"jsonrpc":"2.0","id":null,"error":{"code":-32600,"message":"Invalid request: the line is longer than 65536 bytes"}})";

// padded is a cancel request with blanks before it, length bytes in all.
std::string padded(size_t length) {
  std::string request = kCancel;
  return std::string(length - request.size(), ' ') + request;
}

struct readerCase {
  const char* name;
  std::string input;
  std::vector<std::string> wantAnswers;
  int wantCancels;
};

TEST(ReadCancelRequests, AnswersLinesUntilTheCancelRequest) {
  const std::string noId = R"({"jsonrpc":"2.0","method":"analysis/cancel"})";
  const readerCase cases[] = {
      {"cancel, and nothing read after it",
       std::string(kCancel) + "\n" + noId + "\n",
       {kCancelling},
       1},
      {"errors first, reading goes on", noId + "\n" + kCancel + "\n", {kInvalid, kCancelling}, 1},
      {"blank lines get no answer", "\n\n  \t\r\n\r\n" + noId + "\n", {kInvalid}, 0},
      {"a last line without a line feed", kCancel, {kCancelling}, 1},
      {"end of input at once", "", {}, 0},
      {"a line of the longest length", padded(kMaxRequestLine) + "\n", {kCancelling}, 1},
      {"a line one byte longer, then a cancel request",
       padded(kMaxRequestLine + 1) + "\n" + kCancel + "\n",
       {kTooLong, kCancelling},
       1},
      {"a very long line at the end of input", std::string(1 << 20, 'x'), {kTooLong}, 0},
  };
  for (const readerCase& c : cases) {
    readerOnPipe reader;
    reader.Write(c.input);
    reader.Finish();
    EXPECT_EQ(reader.out.Lines(), c.wantAnswers) << c.name;
    EXPECT_EQ(reader.cancels.load(), c.wantCancels) << c.name;
  }
}

TEST(ReadCancelRequests, WaitingForInputUsesNoProcessor) {
  readerOnPipe reader;
  // After an over-long line and a blank one, nothing more comes for a while.
  reader.Write(std::string(kMaxRequestLine + 10, 'x') + "\n\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_LT(reader.CpuTime(), std::chrono::milliseconds(100));
  EXPECT_EQ(reader.out.Lines(), std::vector<std::string>{kTooLong});
  reader.Write(std::string(kCancel) + "\n");
  reader.Finish();
  EXPECT_EQ(reader.cancels.load(), 1);
}

TEST(HeldMessages, KeepsMessagesUntilReleasedAndThenPassesThemOn) {
  capture out;
  heldMessages held(out);
  held.WriteMessage("a");
  held.WriteMessage("b");
  EXPECT_TRUE(out.Lines().empty());
  out.WriteMessage("stage");
  held.Release();
  held.WriteMessage("c");
  EXPECT_EQ(out.Lines(), (std::vector<std::string>{"stage", "a", "b", "c"}));
}

}  // namespace
}  // namespace quarlo::core
