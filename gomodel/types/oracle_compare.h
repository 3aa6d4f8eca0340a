// Comparing the C++ model's answers with go/types' own, as the oracle's
// types command prints them for the same module.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "gomodel/packages/packages.h"

namespace quarlo::gomodel::types {

// OracleCounts counts what was compared.
struct OracleCounts {
  uint64_t Expressions = 0;  // TypeAndValue records: mode, value, two type strings
  uint64_t Pairs = 0;        // pairs of related types, both ways
  uint64_t MethodSets = 0;   // method sets of named types and their pointers
  uint64_t Lookups = 0;      // LookupFieldOrMethod queries
  uint64_t Scopes = 0;       // Innermost and LookupParent at identifiers
  uint64_t Entries = 0;      // Defs, Uses, Implicits, Selections and Instances entries
  uint64_t Interfaces = 0;   // interface types' elements, and their methods against others'
};

// OracleComparison is the outcome of CompareWithOracle.
struct OracleComparison {
  OracleCounts Counts;
  // Disagreements holds one text per record whose answer differs, or that
  // names a node or package that the model does not have.
  std::vector<std::string> Disagreements;
};

// CompareWithOracle reads the records of the oracle's types command for
// module from oracle and checks every answer against the model.
OracleComparison CompareWithOracle(const packages::LoadedModule& module, std::istream& oracle);

}  // namespace quarlo::gomodel::types
