// Progress of a run: lines queued by the workers as files finish, printed by
// one reporter thread in finishing order.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "analyzer/core/cancel.h"

namespace quarlo::core {

// progressQueue is an unbounded queue of lines, so that a worker never waits
// to report.
class progressQueue {
 public:
  void Push(std::string line);
  // Close wakes every waiter; lines pushed before stay available.
  void Close();
  // Pop waits for a line. It returns nothing once the queue is closed and
  // empty, or once cancel is set.
  std::optional<std::string> Pop(const CancelToken& cancel);

 private:
  std::mutex mu_;
  std::condition_variable cv_;
  std::deque<std::string> lines_;
  bool closed_ = false;
};

// progressReporter hands total entries of its queue to its report function,
// with their number counting from 1 and the total. After a cancellation it
// takes nothing more.
class progressReporter {
 public:
  // Report tells of the number-th of total finished files; entry is what its
  // worker queued.
  using Report = std::function<void(size_t number, size_t total, const std::string& entry)>;

  progressReporter(progressQueue& queue, const CancelToken& cancel, size_t total, Report report);
  ~progressReporter();  // waits for the thread
  progressReporter(const progressReporter&) = delete;
  progressReporter& operator=(const progressReporter&) = delete;

  // Wait returns once every line has been printed or skipped.
  void Wait();

 private:
  void run();

  progressQueue& queue_;
  const CancelToken& cancel_;
  size_t total_;
  Report report_;
  bool waited_ = false;
  std::thread thread_;
};

// PrintProgressLine prints "%d/%d %s" with number, total and line, and logs it.
void PrintProgressLine(size_t number, size_t total, const std::string& line);

}  // namespace quarlo::core
