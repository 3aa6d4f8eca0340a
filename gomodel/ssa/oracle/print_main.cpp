// quarlo-ssa-print loads a module through the front end and prints the SSA
// listing of its functions in go/ssa's layout, for debugging: all functions
// with bodies, or those whose qualified names are given.
//
//   quarlo-ssa-print FRONTEND MODULE_DIR [FUNCTION...]
#include <iostream>
#include <set>
#include <string>

#include "gomodel/frontendRunner/runner.h"
#include "gomodel/ssa/print.h"
#include "gomodel/ssa/program.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: quarlo-ssa-print FRONTEND MODULE_DIR [FUNCTION...]\n";
    return 2;
  }
  std::set<std::string, std::less<>> wanted(argv + 3, argv + argc);
  quarlo::gomodel::frontendRunner::CancelToken cancel;
  auto loaded = quarlo::gomodel::frontendRunner::LoadModule(argv[1], argv[2], cancel,
                                                            [](std::string_view) {});
  if (loaded.Err != nullptr) {
    std::cerr << "quarlo-ssa-print: loading " << argv[2] << ": " << loaded.Err->Error() << "\n";
    return 2;
  }
  const auto& module = *loaded.Module;
  if (module.SsaProg == nullptr) {
    std::cerr << "quarlo-ssa-print: the snapshot holds no SSA program\n";
    return 2;
  }
  for (const quarlo::gomodel::ssa::Function* fn : module.SsaProg->Functions) {
    if (fn->Blocks.empty() || (!wanted.empty() && !wanted.contains(fn->String()))) continue;
    std::string out;
    quarlo::gomodel::ssa::WriteFunction(out, *fn, module.FSet);
    std::cout << out << "\n";
  }
  return 0;
}
