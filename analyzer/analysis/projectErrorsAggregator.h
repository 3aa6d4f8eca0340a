// The process-wide collection of diagnostics that belong to the project as a
// whole rather than to one file; the run emits them after every file.
#pragma once

#include <vector>

#include "analyzer/analysis/diagnostic.h"

namespace quarlo::analysis {

// AddProjectError appends diagnostic to the collection. Safe from any thread.
void AddProjectError(Diagnostic diagnostic);

// AllProjectErrors returns a copy of the collection, in the order of addition.
std::vector<Diagnostic> AllProjectErrors();

}  // namespace quarlo::analysis
