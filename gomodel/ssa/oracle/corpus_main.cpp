// quarlo-ssa-corpus compares the SSA model with go/ssa over modules: for
// each module directory it loads the module through the front end, asks the
// oracle for its digests of the same load, and prints the number of
// functions compared and every disagreement.
//
//   quarlo-ssa-corpus FRONTEND ORACLE MODULE_DIR...
//
// Exit status: 0 when every function agreed, 1 when some did not, 2 for a
// bad command line or a module that could not be loaded.
#include <iostream>
#include <sstream>
#include <string>

#include "gomodel/frontendRunner/runner.h"
#include "gomodel/ssa/oracle/compare.h"
#include "tests/testutil/process.h"

namespace {

namespace oracle = quarlo::gomodel::ssa::oracle;

// compareModule compares one module and adds its figures to total.
int compareModule(const std::string& frontend, const std::string& oracleBin, const std::string& dir,
                  oracle::Comparison* total) {
  quarlo::gomodel::frontendRunner::CancelToken cancel;
  auto loaded =
      quarlo::gomodel::frontendRunner::LoadModule(frontend, dir, cancel, [](std::string_view) {});
  if (loaded.Err != nullptr) {
    std::cerr << "quarlo-ssa-corpus: loading " << dir << ": " << loaded.Err->Error() << "\n";
    return 2;
  }
  quarlo::testutil::ProcessResult digests = quarlo::testutil::RunProcess({oracleBin, "ssa", dir});
  if (digests.exitCode != 0) {
    std::cerr << "quarlo-ssa-corpus: the oracle failed on " << dir << ": " << digests.err << "\n";
    return 2;
  }
  std::istringstream in(digests.out);
  oracle::Comparison c;
  if (auto err = oracle::Compare(*loaded.Module, in, &c)) {
    std::cerr << "quarlo-ssa-corpus: " << dir << ": " << err->Error() << "\n";
    return 2;
  }
  std::cout << dir << ": " << c.Compared << " functions compared, " << c.Agreed << " agreed, "
            << c.MissingInModel << " missing in the model, " << c.ExtraInModel
            << " only in the model\n";
  for (const std::string& d : c.Disagreements) std::cout << "  " << d << "\n";
  total->Compared += c.Compared;
  total->Agreed += c.Agreed;
  total->MissingInModel += c.MissingInModel;
  total->ExtraInModel += c.ExtraInModel;
  total->Disagreements.insert(total->Disagreements.end(), c.Disagreements.begin(),
                              c.Disagreements.end());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: quarlo-ssa-corpus FRONTEND ORACLE MODULE_DIR...\n";
    return 2;
  }
  oracle::Comparison total;
  int status = 0;
  for (int i = 3; i < argc; ++i) {
    if (compareModule(argv[1], argv[2], argv[i], &total) != 0) status = 2;
  }
  std::cout << "total: " << total.Compared << " functions compared, " << total.Agreed << " agreed, "
            << total.Disagreements.size() << " disagreements\n";
  if (status == 0 && !total.Disagreements.empty()) status = 1;
  return status;
}
