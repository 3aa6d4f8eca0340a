#include "gomodel/frontendRunner/runner.h"

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

#include "base/process/child.h"
#include "base/process/tool_message.h"
#include "gomodel/snapshot/reader.h"

namespace quarlo::gomodel::frontendRunner {
namespace {

constexpr auto kGrace = std::chrono::milliseconds(2000);
constexpr auto kExitWait = std::chrono::milliseconds(500);
constexpr int kPollMillis = 50;
// Each line of the loader's diagnostic log starts with this mark
// (frontend/main.go writes it); every other line of the front end's standard
// error is its own, and the last run of its own lines explains a failure:
// its failure message, a Go crash report, a usage line.
constexpr std::string_view kLogMark = "quarlo-golang-frontend log: ";
// kMaxLineBytes bounds one line of standard error; the rest of a longer line
// is dropped.
constexpr size_t kMaxLineBytes = 65536;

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

  // Explanation is the front end's last run of own lines, as an error quotes
  // a tool's output; empty when it wrote nothing but its log.
  std::string Explanation() const { return base::process::ToolMessage(own_); }

 private:
  void run() {
    std::string pending;
    bool overlong = false;  // the rest of an over-long line is being dropped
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
      for (std::string_view chunk(buffer, static_cast<size_t>(n)); !chunk.empty();) {
        size_t nl = chunk.find('\n');
        std::string_view piece = chunk.substr(0, nl);
        chunk.remove_prefix(nl == std::string_view::npos ? chunk.size() : nl + 1);
        if (!overlong) pending.append(piece.substr(0, kMaxLineBytes - pending.size()));
        if (nl == std::string_view::npos) {
          if (pending.size() == kMaxLineBytes && !overlong) {
            line(pending);
            overlong = true;
          }
          continue;
        }
        if (!overlong) line(pending);
        pending.clear();
        overlong = false;
      }
    }
    if (!pending.empty() && !overlong) line(pending);
  }

  void line(std::string_view text) {
    if (text.starts_with(kLogMark)) {
      text.remove_prefix(kLogMark.size());
      if (onLogLine_) onLogLine_(text);
      afterLog_ = true;
      return;
    }
    if (onLogLine_) onLogLine_(text);
    if (afterLog_) own_.clear();
    afterLog_ = false;
    // Beyond what an explanation may quote, further lines add nothing but a cut.
    if (own_.size() > base::process::kToolMessageBytes) return;
    if (!own_.empty()) own_ += '\n';
    own_.append(text.substr(0, base::process::kToolMessageBytes + 1));
  }

  int fd_;
  LogLineFunc onLogLine_;
  std::atomic<long long> deadline_{0};
  std::string own_;       // the current run of the front end's own lines
  bool afterLog_ = true;  // whether the last line was a log line (or none came yet)
  std::thread thread_;
};

base::errors::Error exitError(const std::string& description, const std::string& explanation) {
  std::string text = "the front end " + description;
  if (!explanation.empty()) text += ": " + explanation;
  return base::errors::NewError(text);
}

}  // namespace

PartsResult LoadModuleParts(const std::string& frontendPath, const std::string& moduleDir,
                            int64_t partBytes, const CancelToken& cancel, LogLineFunc onLogLine,
                            const PartFunc& onPart, const std::vector<std::string>* only,
                            const snapshot::ReadOptions& options) {
  std::vector<std::string> argv{frontendPath, "load"};
  if (partBytes > 0) argv.push_back("--part-bytes=" + std::to_string(partBytes));
  if (only != nullptr) {
    for (const std::string& dir : *only) argv.push_back("--only=" + dir);
  }
  argv.push_back(moduleDir);
  base::process::Child child;
  if (auto err = child.Start(argv)) return {{}, err};
  stderrReader log(child.StderrFd(), std::move(onLogLine));

  std::vector<std::unique_ptr<packages::LoadedModule>> parts;
  cancellableSource source(child.StdoutFd(), cancel);
  // The series asks for the next part once the one before has been read.
  auto handOver = [&] {
    if (onPart && !parts.empty()) {
      onPart(std::move(parts.back()));
      parts.clear();
    }
  };
  base::errors::Error readErr = snapshot::ReadSnapshots(
      source,
      [&]() -> packages::LoadedModule& {
        handOver();
        parts.push_back(std::make_unique<packages::LoadedModule>());
        parts.back()->Dir = moduleDir;
        return *parts.back();
      },
      options);
  // A stream that broke off usually means the front end failed and is
  // exiting with its own explanation; give it a moment before stopping it.
  bool exitedAlone = readErr == nullptr || child.WaitFor(kExitWait);
  if (!exitedAlone) child.Stop(kGrace);
  int status = child.Wait(cancel, kGrace);
  log.Finish();

  if (cancel.IsCancelled()) return {{}, base::errors::NewError("loading was cancelled")};
  std::string description = base::process::Child::Describe(status);
  if (exitedAlone && !description.empty()) {
    return {{}, exitError(description, log.Explanation())};
  }
  if (readErr != nullptr) {
    return {{}, base::errors::WrapError("reading the front end's snapshot: ", readErr)};
  }
  handOver();
  return {std::move(parts), nullptr};
}

LoadResult LoadModule(const std::string& frontendPath, const std::string& moduleDir,
                      const CancelToken& cancel, LogLineFunc onLogLine) {
  PartsResult result = LoadModuleParts(frontendPath, moduleDir, 0, cancel, std::move(onLogLine));
  if (result.Err != nullptr) return {nullptr, result.Err};
  if (result.Parts.size() != 1) {
    return {nullptr,
            base::errors::NewError("the front end wrote " + std::to_string(result.Parts.size()) +
                                   " snapshots for a module loaded whole")};
  }
  return {std::move(result.Parts.front()), nullptr};
}

}  // namespace quarlo::gomodel::frontendRunner
