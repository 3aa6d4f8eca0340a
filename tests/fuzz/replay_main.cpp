// Replays fuzz inputs through LLVMFuzzerTestOneInput where libFuzzer is not
// available: each argument is a file or a directory of files.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// This is the entry point of the fuzz target linked into this binary; its return value is ignored
// here.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// The file is read whole in binary mode, so its bytes reach the target unchanged, and the target
// is called once per file.
void replay(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  int count = 0;
  for (int i = 1; i < argc; ++i) {
    std::filesystem::path arg(argv[i]);
    if (std::filesystem::is_directory(arg)) {
      std::vector<std::filesystem::path> files;
      // Only the directory's immediate entries are taken; the listing is not recursive.
      for (const auto& entry : std::filesystem::directory_iterator(arg))
        files.push_back(entry.path());
      // Sorting makes the replay order independent of the order of directory iteration, so a
      // failing sequence repeats the same way.
      std::sort(files.begin(), files.end());
      for (const auto& f : files) {
        replay(f);
        ++count;
      }
    } else {
      replay(arg);
      ++count;
    }
  }
  // The exit status is 0 whenever every input returns; only a crash or abort inside the target
  // makes the run fail.
  std::printf("replayed %d inputs\n", count);
  return 0;
}
