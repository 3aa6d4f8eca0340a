// A cancellation flag shared between the code that runs something (a child
// process, a load, an analysis) and the code that decides to stop it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace quarlo::base::process {

// CancelToken is set once and never cleared. It is safe to use from any thread.
class CancelToken {
 public:
  // Cancel sets the token and wakes every waiter. Calling it again does nothing.
  void Cancel();
  // IsCancelled reports whether Cancel has been called.
  bool IsCancelled() const;
  // WaitFor blocks until the token is cancelled or timeout passes and reports
  // whether it is cancelled.
  bool WaitFor(std::chrono::milliseconds timeout) const;

 private:
  mutable std::mutex mu_;
  mutable std::condition_variable cv_;
  bool cancelled_ = false;
};

}  // namespace quarlo::base::process
