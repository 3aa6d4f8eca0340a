#include "gomodel/frontendRunner/runner.h"

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <deque>
#include <thread>

#include "base/process/child.h"
#include "gomodel/snapshot/reader.h"

namespace quarlo::gomodel::frontendRunner {
namespace {

constexpr auto kGrace = std::chrono::milliseconds(2000);
constexpr auto kExitWait = std::chrono::milliseconds(500);
constexpr int kPollMillis = 50;
// The front end's own failure lines start with its name; the rest of its
// standard error is the loader's diagnostic log.
constexpr std::string_view kFailurePrefix = "quarlo-golang-frontend: ";
constexpr size_t kTailLines = 20;

// cancellableSource reads the child's standard output and gives up when the
// token is set.
class cancellableSource final : public snapshot::ByteSource {
 public:
  cancellableSource(int fd, const CancelToken& cancel) : fd_(fd), cancel_(cancel) {}

  snapshot::ReadResult Read(char* buffer, size_t size) override {
    while (true) {
      if (cancel_.IsCancelled()) return {0, base::errors::NewError("loading was cancelled")};
      pollfd p{fd_, POLLIN, 0};
      int ready = poll(&p, 1, kPollMillis);
      if (ready < 0 && errno != EINTR) return failure("waiting for the snapshot");
      if (ready <= 0) continue;
      ssize_t n = ::read(fd_, buffer, size);
      if (n >= 0) return {static_cast<size_t>(n), nullptr};
      if (errno != EINTR && errno != EAGAIN) return failure("reading the snapshot");
    }
  }

 private:
  static snapshot::ReadResult failure(const std::string& what) {
    return {0, base::errors::NewError(what + ": " + std::strerror(errno))};
  }

  int fd_;
  const CancelToken& cancel_;
};

// stderrReader hands each line of the child's standard error to the log
// function and keeps what is needed to explain a failure.
class stderrReader {
 public:
  stderrReader(int fd, LogLineFunc onLogLine) : fd_(fd), onLogLine_(std::move(onLogLine)) {
    thread_ = std::thread([this] { run(); });
  }
  ~stderrReader() { Finish(); }

  // Finish waits for the end of the stream; a descendant of the child that
  // keeps it open is given up on after a short while.
  void Finish() {
    if (!thread_.joinable()) return;
    deadline_.store(
        std::chrono::steady_clock::now().time_since_epoch().count() +
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(kGrace).count());
    thread_.join();
  }

  // Explanation is the front end's own failure lines, or else the last lines.
  std::string Explanation() const {
    const std::deque<std::string>& lines = failures_.empty() ? tail_ : failures_;
    std::string text;
    for (const std::string& line : lines) {
      if (!text.empty()) text += '\n';
      text += line;
    }
    return text;
  }

 private:
  void run() {
    std::string pending;
    char buffer[65536];
    while (true) {
      pollfd p{fd_, POLLIN, 0};
      int ready = poll(&p, 1, kPollMillis);
      if (ready < 0 && errno != EINTR) break;
      if (ready <= 0) {
        long long deadline = deadline_.load();
        if (deadline != 0 &&
            std::chrono::steady_clock::now().time_since_epoch().count() > deadline) {
          break;
        }
        continue;
      }
      ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      pending.append(buffer, static_cast<size_t>(n));
      size_t start = 0;
      for (size_t nl; (nl = pending.find('\n', start)) != std::string::npos; start = nl + 1) {
        line(std::string_view(pending).substr(start, nl - start));
      }
      pending.erase(0, start);
    }
    if (!pending.empty()) line(pending);
  }

  void line(std::string_view text) {
    if (onLogLine_) onLogLine_(text);
    auto& keep = text.starts_with(kFailurePrefix) ? failures_ : tail_;
    keep.emplace_back(text);
    if (keep.size() > kTailLines) keep.pop_front();
  }

  int fd_;
  LogLineFunc onLogLine_;
  std::atomic<long long> deadline_{0};
  std::deque<std::string> failures_;
  std::deque<std::string> tail_;
  std::thread thread_;
};

base::errors::Error exitError(const std::string& description, const std::string& explanation) {
  std::string text = "the front end " + description;
  if (!explanation.empty()) text += ": " + explanation;
  return base::errors::NewError(text);
}

}  // namespace

LoadResult LoadModule(const std::string& frontendPath, const std::string& moduleDir,
                      const CancelToken& cancel, LogLineFunc onLogLine) {
  base::process::Child child;
  if (auto err = child.Start({frontendPath, "load", moduleDir})) return {nullptr, err};
  stderrReader log(child.StderrFd(), std::move(onLogLine));

  auto module = std::make_unique<packages::LoadedModule>();
  module->Dir = moduleDir;
  cancellableSource source(child.StdoutFd(), cancel);
  base::errors::Error readErr = snapshot::ReadSnapshot(source, *module);
  // A stream that broke off usually means the front end failed and is
  // exiting with its own explanation; give it a moment before stopping it.
  bool exitedAlone = readErr == nullptr || child.WaitFor(kExitWait);
  if (!exitedAlone) child.Stop(kGrace);
  int status = child.Wait(cancel, kGrace);
  log.Finish();

  if (cancel.IsCancelled()) return {nullptr, base::errors::NewError("loading was cancelled")};
  std::string description = base::process::Child::Describe(status);
  if (exitedAlone && !description.empty()) {
    return {nullptr, exitError(description, log.Explanation())};
  }
  if (readErr != nullptr) {
    return {nullptr, base::errors::WrapError("reading the front end's snapshot: ", readErr)};
  }
  return {std::move(module), nullptr};
}

}  // namespace quarlo::gomodel::frontendRunner
