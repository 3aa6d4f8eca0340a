/*
 * Reference-counts decoded function bodies across leases. The constructor takes the program's
 * mutex and, for each named function and each anonymous function inside it, either decodes the
 * body into one arena owned by the lease or, when another lease already holds it, raises its count
 * and keeps that lease's arena alive. release lowers each count and clears a body whose count
 * reaches zero. The destructor and move assignment both run release.
 */
#include "gomodel/ssa/body_lease.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "gomodel/ssa/function.h"
#include "gomodel/ssa/program.h"

namespace quarlo::gomodel::ssa {

// Drops the decoded parameters and blocks. take calls this when decoding fails, so no half-filled
// body stays behind, and release calls it when the last lease ends.
void Function::ClearBody() {
  Params = {};
  Blocks = {};
  tables_ = &kNoBodyTables;
}

BodyLease::BodyLease(const Program* prog, std::span<const Function* const> fns) {
  // prog_ stays null here, so the destructor does nothing for a lease that holds nothing.
  if (prog == nullptr || prog->bodies_ == nullptr) return;
  prog_ = prog;
  std::lock_guard<std::mutex> lock(prog->bodiesMutex_);
  try {
    // The model is read-only to its users; the lease alone writes the
    // fields of a body, under the program's lock.
    for (const Function* fn : fns) take(const_cast<Function*>(fn));
  } catch (...) {
    // Gives back the counts taken so far, still under the lock, so a throwing constructor leaves
    // no body held.
    release();
    throw;
  }
}

BodyLease BodyLease::All(const Program& prog) {
  return BodyLease(&prog, std::span<const Function* const>(prog.Functions));
}

// take holds fn's body, reading it if no lease holds it yet, and then the
// bodies of the anonymous functions inside it.
void BodyLease::take(Function* fn) {
  if (fn == nullptr || fn->encodedBody_.empty()) return;
  if (fn->leases_ > 0) {
    // Another lease decoded this body, so it is kept alive through that lease's arena instead of
    // being decoded again. at throws if the map has no entry for fn.
    arenas_.push_back(prog_->bodyArenas_.at(fn));
  } else {
    // One arena serves every body this lease decodes. It is made only on the first decode.
    if (own_ == nullptr) own_ = std::make_shared<arena::Arena>();
    base::errors::Error err = prog_->bodies_->Decode(*fn, *own_);
    if (err != nullptr) {
      fn->ClearBody();
      throw std::runtime_error("the body of " + std::string(fn->String()) +
                               " cannot be read again: " + err->Error());
    }
    prog_->bodyArenas_.emplace(fn, own_);
  }
  // Shared and decoded bodies are counted and listed alike, so release gives back exactly what
  // take took. A function named twice is counted twice.
  ++fn->leases_;
  held_.push_back(fn);
  for (const Function* anon : fn->AnonFuncs()) take(const_cast<Function*>(anon));
}

void BodyLease::release() {
  for (Function* fn : held_) {
    if (--fn->leases_ == 0) {
      fn->ClearBody();
      prog_->bodyArenas_.erase(fn);
    }
  }
  held_.clear();
}

BodyLease::~BodyLease() {
  if (prog_ == nullptr) return;
  {
    std::lock_guard<std::mutex> lock(prog_->bodiesMutex_);
    release();
  }
  // Arenas go only after the bodies pointing into them are cleared.
  arenas_.clear();
  own_.reset();
}

BodyLease::BodyLease(BodyLease&& other) noexcept
    : prog_(std::exchange(other.prog_, nullptr)),
      held_(std::move(other.held_)),
      own_(std::move(other.own_)),
      arenas_(std::move(other.arenas_)) {}

BodyLease& BodyLease::operator=(BodyLease&& other) noexcept {
  if (this != &other) {
    // The previous lease moves into this local, whose destructor releases it at the end of the
    // block.
    BodyLease old(std::move(*this));
    prog_ = std::exchange(other.prog_, nullptr);
    held_ = std::move(other.held_);
    own_ = std::move(other.own_);
    arenas_ = std::move(other.arenas_);
  }
  return *this;
}

}  // namespace quarlo::gomodel::ssa
