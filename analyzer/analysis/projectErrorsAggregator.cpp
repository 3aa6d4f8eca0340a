#include "analyzer/analysis/projectErrorsAggregator.h"

#include <mutex>
#include <utility>

namespace quarlo::analysis {
namespace {

struct ProjectErrors {
  std::mutex mutex;
  std::vector<Diagnostic> diagnostics;
};

// Never destroyed, so that threads still running at exit find it intact.
ProjectErrors& projectErrors() {
  static ProjectErrors* const errors = new ProjectErrors;
  return *errors;
}

}  // namespace

void AddProjectError(Diagnostic diagnostic) {
  ProjectErrors& errors = projectErrors();
  std::lock_guard lock(errors.mutex);
  errors.diagnostics.push_back(std::move(diagnostic));
}

std::vector<Diagnostic> AllProjectErrors() {
  ProjectErrors& errors = projectErrors();
  std::lock_guard lock(errors.mutex);
  return errors.diagnostics;
}

}  // namespace quarlo::analysis
