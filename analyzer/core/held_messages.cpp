/*
 * Implements heldMessages. Under mu_, messages go to kept_ while held_ is set and straight to out_
 * afterwards. Release sends everything kept in one WriteMessages call and clears held_. Forwarding
 * also happens under the lock, so a message written during Release waits and follows the kept
 * ones.
 */
#include "analyzer/core/held_messages.h"

#include <utility>

namespace quarlo::core {

void heldMessages::WriteMessage(std::string message) {
  std::lock_guard lock(mu_);
  if (held_) {
    kept_.push_back(std::move(message));
    return;
  }
  out_.WriteMessage(std::move(message));
}

void heldMessages::WriteMessages(std::vector<std::string> messages) {
  std::lock_guard lock(mu_);
  if (held_) {
    for (std::string& message : messages) kept_.push_back(std::move(message));
    return;
  }
  out_.WriteMessages(std::move(messages));
}

void heldMessages::Release() {
  std::lock_guard lock(mu_);
  out_.WriteMessages(std::move(kept_));
  kept_.clear();
  kept_.shrink_to_fit();
  held_ = false;
}

}  // namespace quarlo::core
