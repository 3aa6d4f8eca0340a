// Progress of a run: lines queued by the workers as files finish, printed by
// one reporter thread in finishing order.
#pragma once

#include <condition_variable>
#include <deque>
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

// progressReporter prints "%d/%d %s" for total lines of its queue, counting
// from 1, and logs each. After a cancellation it takes nothing more.
class progressReporter {
 public:
  progressReporter(progressQueue& queue, const CancelToken& cancel, size_t total);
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
  bool waited_ = false;
  std::thread thread_;
};

}  // namespace quarlo::core
