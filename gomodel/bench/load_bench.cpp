// Measures the C++ side of loading: the whole path through the front end into
// the model, and reading a saved snapshot alone. Prints key=value figures.
//
//	quarlo-golang-load-bench load FRONTEND MODULE_DIR
//	quarlo-golang-load-bench read [--read-bodies] SNAPSHOT_FILE   (- for standard input)
//
// Function bodies stay encoded, as the analyzer keeps them, unless
// --read-bodies asks for all of them read at once.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include "base/sys/allocator.h"
#include "gomodel/ast/ast.h"
#include "gomodel/frontendRunner/runner.h"
#include "gomodel/snapshot/reader.h"

namespace {

using namespace quarlo::gomodel;

long peakKib(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return usage.ru_maxrss;
}

// residentKib is the resident set size now (not the peak), in KiB.
long residentKib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

void printModel(const packages::LoadedModule& module) {
  std::set<const ast::File*> trees;
  for (const auto& p : module.AllPackages) trees.insert(p->Syntax.begin(), p->Syntax.end());
  size_t nodes = 0;
  for (const ast::File* f : trees) ast::Preorder(f, [&nodes](const ast::Node*) { ++nodes; });
  std::printf("packages=%zu trees=%zu nodes=%zu files=%zu arena_bytes=%zu rss_kib=%ld\n",
              module.AllPackages.size(), trees.size(), nodes, module.FSet.FileCount(),
              module.Arena.BytesAllocated(), residentKib());
}

snapshot::ReadOptions options;

int load(const std::string& frontend, const std::string& dir) {
  frontendRunner::CancelToken cancel;
  auto start = std::chrono::steady_clock::now();
  frontendRunner::PartsResult r =
      frontendRunner::LoadModuleParts(frontend, dir, 0, cancel, nullptr, nullptr, nullptr, options);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (r.Err != nullptr || r.Parts.size() != 1) {
    std::fprintf(stderr, "%s\n", r.Err != nullptr ? r.Err->Error().c_str() : "not one part");
    return 1;
  }
  std::printf("load_seconds=%.3f peak_rss_kib=%ld frontend_peak_rss_kib=%ld\n", seconds,
              peakKib(RUSAGE_SELF), peakKib(RUSAGE_CHILDREN));
  printModel(*r.Parts[0]);
  return 0;
}

// readStream reads a snapshot piped to standard input and says how long the
// wait for its first byte and the whole read took.
int readStream() {
  auto start = std::chrono::steady_clock::now();
  std::cin.peek();
  double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  snapshot::StreamSource source(std::cin);
  packages::LoadedModule module;
  auto err = snapshot::ReadSnapshot(source, module, options);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (err != nullptr) {
    std::fprintf(stderr, "%s\n", err->Error().c_str());
    return 1;
  }
  std::printf("first_byte_seconds=%.3f read_seconds=%.3f peak_rss_kib=%ld\n", waited, seconds,
              peakKib(RUSAGE_SELF));
  return 0;
}

int read(const std::string& file) {
  if (file == "-") return readStream();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot open %s\n", file.c_str());
    return 1;
  }
  in.seekg(0, std::ios::end);
  double bytes = static_cast<double>(in.tellg());
  in.seekg(0);
  snapshot::StreamSource source(in);
  packages::LoadedModule module;
  auto start = std::chrono::steady_clock::now();
  auto err = snapshot::ReadSnapshot(source, module, options);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (err != nullptr) {
    std::fprintf(stderr, "%s\n", err->Error().c_str());
    return 1;
  }
  std::printf("read_seconds=%.3f bytes=%.0f mib_per_second=%.1f peak_rss_kib=%ld\n", seconds, bytes,
              bytes / (1 << 20) / seconds, peakKib(RUSAGE_SELF));
  printModel(module);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // As the analyzer does.
  quarlo::base::sys::ReturnLargeBlocksWhenFreed();
  options.KeepBodiesEncoded = true;
  if (argc == 4 && std::string(argv[1]) == "load") return load(argv[2], argv[3]);
  if (argc == 3 && std::string(argv[1]) == "read") return read(argv[2]);
  if (argc == 4 && std::string(argv[1]) == "read" && std::string(argv[2]) == "--read-bodies") {
    options.KeepBodiesEncoded = false;
    return read(argv[3]);
  }
  std::fprintf(stderr, "usage: %s load FRONTEND MODULE_DIR | read [--read-bodies] SNAPSHOT_FILE\n",
               argv[0]);
  return 2;
}
