#include "analyzer/core/cancel.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <thread>

namespace quarlo::core {
namespace {

std::mutex tokenMutex;
std::shared_ptr<CancelToken>& currentToken() {
  // Never destroyed: abandoned threads may still ask for the token at exit.
  static auto* token = new std::shared_ptr<CancelToken>();
  return *token;
}

// The signal handler may only make async-signal-safe calls, so it hands the
// interrupt to a thread through a pipe.
int interruptPipe[2] = {-1, -1};

void onInterrupt(int) {
  int saved = errno;
  char byte = 1;
  [[maybe_unused]] ssize_t ignored = write(interruptPipe[1], &byte, 1);
  errno = saved;
}

void readInterrupts() {
  char byte;
  while (true) {
    ssize_t n = read(interruptPipe[0], &byte, 1);
    if (n == 1) {
      CancelRun();
    } else if (n == 0 || errno != EINTR) {
      return;
    }
  }
}

void installInterruptHandler() {
  if (pipe2(interruptPipe, O_CLOEXEC) != 0) return;
  fcntl(interruptPipe[1], F_SETFL, O_NONBLOCK);  // a full pipe already means "interrupted"
  try {
    std::thread(readInterrupts).detach();
  } catch (const std::system_error&) {
    return;  // without the reader thread, the signals keep their default effect
  }
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

std::shared_ptr<CancelToken> NewRunCancellation() {
  auto token = std::make_shared<CancelToken>();
  std::lock_guard lock(tokenMutex);
  currentToken() = token;
  return token;
}

std::shared_ptr<CancelToken> RunCancelToken() {
  std::lock_guard lock(tokenMutex);
  return currentToken();
}

void CancelRun() {
  if (std::shared_ptr<CancelToken> token = RunCancelToken()) token->Cancel();
}

void processInterruptSignal() {
  static std::once_flag installed;
  std::call_once(installed, installInterruptHandler);
}

}  // namespace quarlo::core
