// Bodies read on demand: a loaded module may keep the bodies of its
// functions in their encoded form, and read each one only while an
// analysis of its file needs it.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "base/errors/error.h"
#include "gomodel/arena/arena.h"

namespace quarlo::gomodel::ssa {

struct Function;
struct Program;

// BodySource reads the bodies that a program keeps encoded.
class BodySource {
 public:
  virtual ~BodySource() = default;
  // Decode fills the body of fn from its encoded bytes, with the memory
  // it takes from arena. Calls are never concurrent.
  virtual base::errors::Error Decode(Function& fn, arena::Arena& arena) = 0;
};

// BodyLease holds the bodies of some functions, and of the anonymous
// functions inside them, read for as long as it lives: a body kept encoded
// is read when the first lease that names it is made and emptied again when
// the last one ends. Leases may be made and ended on several threads at
// once; a body that another lease holds is shared, not read again. The
// referrers of an anonymous function are in the body of the function that
// makes it: lease that one.
class BodyLease {
 public:
  BodyLease() = default;
  // BodyLease reads what fns need of prog (which may be nullptr, or keep no
  // body encoded: the lease then holds nothing). A body that cannot be read
  // again throws std::runtime_error, after the lease has given back what it
  // took.
  BodyLease(const Program* prog, std::span<const Function* const> fns);
  ~BodyLease();
  BodyLease(BodyLease&& other) noexcept;
  BodyLease& operator=(BodyLease&& other) noexcept;
  BodyLease(const BodyLease&) = delete;
  BodyLease& operator=(const BodyLease&) = delete;

  // All holds every body of prog.
  static BodyLease All(const Program& prog);

 private:
  void take(Function* fn);
  void release();

  const Program* prog_ = nullptr;
  std::vector<Function*> held_;
  // The arena of the bodies this lease read, and those of the leases it
  // shares bodies with, which must outlive its use of them.
  std::shared_ptr<arena::Arena> own_;
  std::vector<std::shared_ptr<arena::Arena>> arenas_;
};

}  // namespace quarlo::gomodel::ssa
