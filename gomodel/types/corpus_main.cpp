// quarlo-types-corpus compares the type model with go/types over module
// directories: each is loaded through the front end and asked of the
// oracle's types command, and every disagreement is printed.
//
//   quarlo-types-corpus FRONTEND ORACLE DIR...
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "gomodel/frontendRunner/runner.h"
#include "gomodel/types/oracle_compare.h"

namespace {

namespace types = quarlo::gomodel::types;
namespace runner = quarlo::gomodel::frontendRunner;

// runOracle returns what the oracle prints for dir, or false on failure.
bool runOracle(const std::string& oracle, const std::string& dir, std::string& out) {
  std::string command = "'" + oracle + "' types '" + dir + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  char buffer[1 << 16];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  return pclose(pipe) == 0;
}

void print(const char* what, const types::OracleCounts& c) {
  std::cout << what << ": " << c.Expressions << " expressions, " << c.Pairs << " pairs, "
            << c.MethodSets << " method sets, " << c.Lookups << " lookups, " << c.Scopes
            << " scope lookups, " << c.Entries << " object and selection entries\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: quarlo-types-corpus FRONTEND ORACLE DIR...\n";
    return 2;
  }
  std::string frontend = argv[1];
  std::string oracle = argv[2];
  types::OracleCounts total;
  size_t disagreements = 0;
  bool failed = false;
  for (int i = 3; i < argc; ++i) {
    std::string dir = argv[i];
    for (char c : dir) {
      if (c == '\'') {
        std::cerr << dir << ": quotes in directory names are not supported\n";
        return 2;
      }
    }
    runner::CancelToken cancel;
    runner::LoadResult loaded = runner::LoadModule(frontend, dir, cancel, [](std::string_view) {});
    if (loaded.Err != nullptr) {
      std::cerr << dir << ": " << loaded.Err->Error() << "\n";
      failed = true;
      continue;
    }
    std::string records;
    if (!runOracle(oracle, dir, records)) {
      std::cerr << dir << ": the oracle failed\n";
      failed = true;
      continue;
    }
    std::istringstream in(records);
    types::OracleComparison c = types::CompareWithOracle(*loaded.Module, in);
    print(dir.c_str(), c.Counts);
    for (const std::string& d : c.Disagreements) std::cout << "DISAGREE " << d << "\n";
    total.Expressions += c.Counts.Expressions;
    total.Pairs += c.Counts.Pairs;
    total.MethodSets += c.Counts.MethodSets;
    total.Lookups += c.Counts.Lookups;
    total.Scopes += c.Counts.Scopes;
    total.Entries += c.Counts.Entries;
    disagreements += c.Disagreements.size();
  }
  print("total", total);
  std::cout << disagreements << " disagreements\n";
  return failed ? 2 : disagreements > 0 ? 1 : 0;
}
