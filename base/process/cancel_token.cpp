/*
 * One mutex guards the flag, and Cancel notifies waiters after releasing it. The predicate in
 * WaitFor also catches a Cancel that came before the wait began.
 */
#include "base/process/cancel_token.h"

namespace quarlo::base::process {

void CancelToken::Cancel() {
  {
    std::lock_guard lock(mu_);
    cancelled_ = true;
  }
  cv_.notify_all();
}

bool CancelToken::IsCancelled() const {
  std::lock_guard lock(mu_);
  return cancelled_;
}

bool CancelToken::WaitFor(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mu_);
  return cv_.wait_for(lock, timeout, [this] { return cancelled_; });
}

}  // namespace quarlo::base::process
