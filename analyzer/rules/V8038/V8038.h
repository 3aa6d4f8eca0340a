// V8038: a parameter that the function assigns before it ever reads it, so
// that the argument the caller passed is never looked at.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analyzer/analysis/rule.h"
#include "analyzer/analysis/ssa_rule.h"
#include "analyzer/analysis/warning_builder.h"

namespace quarlo::rules {

// rewrittenParameterRule warns at a parameter whose incoming value nothing
// but debug references refers to while the body assigns the parameter: the
// argument is always replaced before use. A file with more than two such
// parameters is taken for a style of its own and reported nothing.
class rewrittenParameterRule final : public analysis::IVisitSsaFunctionRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8038"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitSsaFunction(const gomodel::ssa::Function& fn, analysis::SsaRuleContext& ctx) override;

 private:
  void flush(analysis::SsaRuleContext& ctx);

  // pendingByFile holds the findings by the file of their parameters, until
  // the file's last function has been seen.
  std::map<std::string, std::vector<analysis::Warning>> pendingByFile;
};

// NewV8038Rule returns the prototype of V8038.
std::unique_ptr<analysis::Rule> NewV8038Rule();

}  // namespace quarlo::rules
