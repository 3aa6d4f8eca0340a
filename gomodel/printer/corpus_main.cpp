// quarlo-printer-corpus compares the printer with go/printer, and the model's
// positions with go/token's, over one module: it loads the module through the
// front end, reads the oracle's records for the same module and prints the
// counts and examples of differences.
//
//   quarlo-printer-corpus FRONTEND MODULE_DIR ORACLE_OUTPUT [MAX_EXAMPLES]
//
// Exit status: 0 when every matched node printed the same and had the same
// positions, 1 when some did not, 2 for a bad command line or input.
#include <charconv>
#include <fstream>
#include <iostream>
#include <string>

#include "gomodel/frontendRunner/runner.h"
#include "gomodel/printer/corpus_compare.h"

namespace {

using quarlo::gomodel::printer::CorpusComparer;

int Usage() {
  std::cerr << "usage: quarlo-printer-corpus FRONTEND MODULE_DIR ORACLE_OUTPUT [MAX_EXAMPLES]\n";
  return 2;
}

bool ParseCount(std::string_view text, size_t* out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc > 5) return Usage();
  size_t maxExamples = 20;
  if (argc == 5 && !ParseCount(argv[4], &maxExamples)) {
    std::cerr << "quarlo-printer-corpus: MAX_EXAMPLES is not a count: " << argv[4] << "\n";
    return 2;
  }
  std::ifstream oracle(argv[3]);
  if (!oracle) {
    std::cerr << "quarlo-printer-corpus: cannot read " << argv[3] << "\n";
    return 2;
  }
  quarlo::gomodel::frontendRunner::CancelToken cancel;
  auto loaded = quarlo::gomodel::frontendRunner::LoadModule(argv[1], argv[2], cancel,
                                                            [](std::string_view) {});
  if (loaded.Err != nullptr) {
    std::cerr << "quarlo-printer-corpus: loading " << argv[2] << ": " << loaded.Err->Error()
              << "\n";
    return 2;
  }
  CorpusComparer comparer(*loaded.Module, maxExamples);
  std::string line;
  int64_t lineNumber = 0;
  quarlo::gomodel::printer::OracleRecord record;
  while (std::getline(oracle, line)) {
    ++lineNumber;
    if (auto err = quarlo::gomodel::printer::ParseOracleRecord(line, lineNumber, &record)) {
      std::cerr << "quarlo-printer-corpus: " << argv[3] << ": " << err->Error() << "\n";
      return 2;
    }
    comparer.Compare(record);
  }
  comparer.Finish();
  std::cout << quarlo::gomodel::printer::FormatCorpusReport(comparer);
  const auto& counts = comparer.Counts();
  const bool same =
      counts.different == 0 && counts.positionsDifferent == 0 && counts.adjustedDifferent == 0;
  return same ? 0 : 1;
}
