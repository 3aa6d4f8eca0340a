// Comparing the model's SSA functions with the oracle's digests of the same
// load, function by function.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

#include "base/errors/error.h"
#include "gomodel/packages/packages.h"

namespace quarlo::gomodel::ssa::oracle {

// Comparison is the outcome of one module's comparison.
struct Comparison {
  size_t Compared = 0;        // functions that both sides have
  size_t Agreed = 0;          // of those, the ones with equal digests
  size_t MissingInModel = 0;  // functions of the oracle that the model lacks
  size_t ExtraInModel = 0;    // functions with bodies that only the model has
  // Disagreements describes every missing function and every difference:
  // the key and the first line that differs on each side.
  std::vector<std::string> Disagreements;
};

// Compare reads the oracle's output for module (as the ssa command of the
// oracle writes it) and compares it with the digests of the model's
// functions. A malformed oracle output is an error naming the line.
base::errors::Error Compare(const packages::LoadedModule& module, std::istream& oracle,
                            Comparison* out);

}  // namespace quarlo::gomodel::ssa::oracle
