/*
 * Carries progress lines from the workers to a single reporter. Workers Push into a deque guarded
 * by a mutex. The reporter calls Pop once per expected file and hands each non-empty line, with
 * its number, to the report function. Pop polls the cancel token while it waits. If no thread
 * could be started, the reporter runs on the thread that calls Wait.
 */
#include "analyzer/core/progress.h"

#include <chrono>
#include <system_error>
#include <utility>

#include "analyzer/logger/logger.h"

namespace quarlo::core {
namespace {

// kCancelPoll is how often a waiting reporter looks at the token, which has no
// way to wake the queue's waiters itself.
constexpr std::chrono::milliseconds kCancelPoll(50);

}  // namespace

void progressQueue::Push(std::string line) {
  {
    std::lock_guard lock(mu_);
    lines_.push_back(std::move(line));
  }
  // The reporter is notified after the lock is released, so that it need not block on the lock
  // once woken.
  cv_.notify_one();
}

void progressQueue::Close() {
  {
    std::lock_guard lock(mu_);
    closed_ = true;
  }
  cv_.notify_all();
}

std::optional<std::string> progressQueue::Pop(const CancelToken& cancel) {
  std::unique_lock lock(mu_);
  while (lines_.empty() && !closed_) {
    if (cancel.IsCancelled()) return std::nullopt;
    // A timed wait lets the loop notice a cancellation within one poll interval.
    cv_.wait_for(lock, kCancelPoll);
  }
  if (lines_.empty() || cancel.IsCancelled()) return std::nullopt;
  std::string line = std::move(lines_.front());
  lines_.pop_front();
  return line;
}

progressReporter::progressReporter(progressQueue& queue, const CancelToken& cancel, size_t total,
                                   Report report)
    : queue_(queue), cancel_(cancel), total_(total), report_(std::move(report)) {
  try {
    thread_ = std::thread(&progressReporter::run, this);
  } catch (const std::system_error&) {
    // Without its own thread the reporter prints when it is waited for.
  }
}

progressReporter::~progressReporter() { Wait(); }

void progressReporter::Wait() {
  if (waited_) return;
  waited_ = true;
  if (thread_.joinable()) {
    thread_.join();
  } else {
    run();
  }
}

void progressReporter::run() {
  for (size_t i = 1; i <= total_; ++i) {
    // After a cancellation the loop still counts up to total_, but it pops nothing more.
    if (cancel_.IsCancelled()) continue;
    std::optional<std::string> line = queue_.Pop(cancel_);
    // An empty or missing line still uses up its number, so later lines keep their numbering.
    if (!line || line->empty()) continue;
    report_(i, total_, *line);
  }
}

void PrintProgressLine(size_t number, size_t total, const std::string& line) {
  std::string text = std::to_string(number) + "/" + std::to_string(total) + " " + line;
  logger::PrintStdout(text + "\n");
  logger::CommonLogger().Info(text);
}

}  // namespace quarlo::core
