// Fuzz target for the snapshot reader: any bytes must give a model or an
// error, never a crash, a hang or an unbounded allocation. The stream is read
// as the analyzer reads it, bodies kept encoded. On success every tree is
// walked and every node's positions are spelled out, and every body is read
// again and printed, so that what a corrupt stream lets through is exercised
// too.
//
// With clang (libFuzzer), configure a build with
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++
// and run
//   build-fuzz/bin/quarlo-golang-snapshot-fuzz -max_len=65536 gomodel/snapshot/fuzz/corpus
// Other compilers build a driver that replays the files or directories given
// on its command line once each (the test suite replays the corpus).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "gomodel/ast/ast.h"
#include "gomodel/snapshot/reader.h"
#include "gomodel/ssa/body_lease.h"
#include "gomodel/ssa/print.h"
#include "gomodel/ssa/program.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quarlo::gomodel;
  packages::LoadedModule module;
  snapshot::MemorySource source(std::string_view(reinterpret_cast<const char*>(data), size));
  snapshot::ReadOptions options;
  options.KeepBodiesEncoded = true;
  if (snapshot::ReadSnapshot(source, module, options) != nullptr) return 0;
  for (const auto& p : module.AllPackages) {
    for (const ast::File* f : p->Syntax) {
      ast::Inspect(f, [&module](const ast::Node* n) {
        if (n != nullptr) {
          module.FSet.PositionFor(n->Pos(), true);
          module.FSet.PositionFor(n->End(), false);
          if (const auto* g = ast::As<ast::CommentGroup>(n)) g->Text();
        }
        return true;
      });
      ast::IsGenerated(*f);
    }
  }
  if (module.SsaProg != nullptr) {
    ssa::BodyLease bodies = ssa::BodyLease::All(*module.SsaProg);
    std::string out;
    for (const ssa::Function* fn : module.SsaProg->Functions) {
      if (fn->BodyRead()) ssa::WriteFunction(out, *fn, module.FSet);
    }
  }
  return 0;
}
