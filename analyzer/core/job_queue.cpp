#include "analyzer/core/job_queue.h"

#include <chrono>
#include <utility>

namespace quarlo::core {
namespace {

// kCancelPoll is how often a waiting worker looks at the token, which has no
// way to wake the queue's waiters itself.
constexpr std::chrono::milliseconds kCancelPoll(50);

}  // namespace

void jobQueue::Push(std::vector<fileJob> jobs) {
  {
    std::lock_guard lock(mu_);
    for (fileJob& job : jobs) jobs_.push_back(std::move(job));
  }
  cv_.notify_all();
}

void jobQueue::Close() {
  {
    std::lock_guard lock(mu_);
    closed_ = true;
  }
  cv_.notify_all();
}

void jobQueue::Drop() {
  std::deque<fileJob> dropped;
  {
    std::lock_guard lock(mu_);
    dropped.swap(jobs_);
    closed_ = true;
  }
  cv_.notify_all();
}

std::optional<fileJob> jobQueue::Pop(const CancelToken& cancel) {
  std::unique_lock lock(mu_);
  while (jobs_.empty() && !closed_) {
    if (cancel.IsCancelled()) return std::nullopt;
    cv_.wait_for(lock, kCancelPoll);
  }
  if (jobs_.empty() || cancel.IsCancelled()) return std::nullopt;
  fileJob job = std::move(jobs_.front());
  jobs_.pop_front();
  return job;
}

}  // namespace quarlo::core
