// SsaRuleContext: what a rule sees during the SSA walk of a file, and the
// callbacks it asks to run once the file's functions have all been walked.
#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/fact_cache.h"

namespace quarlo::gomodel::ssa {
struct Package;
struct Program;
}  // namespace quarlo::gomodel::ssa

namespace quarlo::analysis {

class SsaRuleContext;

// AfterFileVisitFunc is a callback of the SSA walk, run after the file's
// last function.
using AfterFileVisitFunc = std::function<void(SsaRuleContext&)>;

// SsaRuleContext is the per-file context of one SSA walk. Its File context
// has no parents table; warnings go through File's AddWarning.
class SsaRuleContext {
 public:
  SsaRuleContext(RuleContext& file, const gomodel::ssa::Program* program,
                 const gomodel::ssa::Package* package)
      : File(file), Program(program), Package(package) {}

  RuleContext& File;                     // the file's context, shared
  const gomodel::ssa::Program* Program;  // the module's SSA program
  const gomodel::ssa::Package* Package;  // the file's SSA package; may be absent

  void AddWarning(const Warning& warning) { File.AddWarning(warning); }
  std::string_view GetSourceBetween(gomodel::token::Pos start, gomodel::token::Pos end) const {
    return File.GetSourceBetween(start, end);
  }

  // AfterFileVisit lists the callbacks registered so far, in order.
  std::vector<AfterFileVisitFunc>& AfterFileVisit() { return afterFileVisit_; }

  // Facts returns the fact T of this SSA walk, made by T::Compute(*this) on
  // the first request and shared by every rule afterwards (fact_cache.h).
  // Facts asked of File instead are those of a context without a parents
  // table, so syntax facts that need one are empty there.
  template <typename T>
  const T& Facts() {
    return facts_.Get<T>(nullptr, [this] { return T::Compute(*this); });
  }
  // Facts returns the fact T of subject (a function, a block), made by
  // T::Compute(*this, subject) on the first request for that subject.
  template <typename T, typename Subject>
  const T& Facts(const Subject& subject) {
    return facts_.Get<T>(&subject, [this, &subject] { return T::Compute(*this, subject); });
  }

 private:
  std::vector<AfterFileVisitFunc> afterFileVisit_;
  FactCache facts_;
};

// ExecuteAfterFileVisit asks for callback to run once the SSA walk of the
// file has visited its last function (not at all if the walk fails first).
inline void ExecuteAfterFileVisit(SsaRuleContext& ctx, AfterFileVisitFunc callback) {
  ctx.AfterFileVisit().push_back(std::move(callback));
}

}  // namespace quarlo::analysis
