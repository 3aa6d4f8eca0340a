// The jobs of a run on their way to the workers: all at once for a loaded
// project, or part by part as the front end's parts arrive.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "analyzer/core/cancel.h"
#include "analyzer/core/jobs.h"

namespace quarlo::core {

// jobQueue is an unbounded queue of jobs. A job leaves it when a worker takes
// it, so that a part's model is released once its last job is done.
class jobQueue {
 public:
  // Push adds jobs at the end, in order.
  void Push(std::vector<fileJob> jobs);
  // Close says that no more jobs will come; the queued ones are still taken.
  void Close();
  // Drop removes the queued jobs and closes the queue.
  void Drop();
  // Pop waits for the next job. It returns nothing once the queue is closed
  // and empty, or once cancel is set.
  std::optional<fileJob> Pop(const CancelToken& cancel);

 private:
  std::mutex mu_;
  std::condition_variable cv_;
  std::deque<fileJob> jobs_;
  bool closed_ = false;
};

}  // namespace quarlo::core
