/*
 * Runs a callable on a new pthread whose stack size is set to kLargeStackBytes and waits for it.
 * If the attributes, the stack size or the thread cannot be set up, it calls fn directly instead.
 */
#include "gomodel/snapshot/large_stack.h"

#include <pthread.h>

namespace quarlo::gomodel::snapshot {
namespace {

void* runFunction(void* fn) {
  (*static_cast<const std::function<void()>*>(fn))();
  return nullptr;
}

}  // namespace

void RunOnLargeStack(const std::function<void()>& fn) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) {
    fn();
    return;
  }
  pthread_t thread;
  bool started = pthread_attr_setstacksize(&attributes, kLargeStackBytes) == 0 &&
                 pthread_create(&thread, &attributes, runFunction,
                                const_cast<std::function<void()>*>(&fn)) == 0;
  pthread_attr_destroy(&attributes);
  if (!started) {
    fn();
    return;
  }
  // Joining before returning keeps the caller's fn alive for the whole run.
  pthread_join(thread, nullptr);
}

}  // namespace quarlo::gomodel::snapshot
