#include "analyzer/cache/store.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/testutil/temp_dir.h"

namespace quarlo::cache {
namespace {

namespace fs = std::filesystem;

Key keyOf(std::string_view text) { return base::sha256::Sum(text); }

Entry entryWith(std::string file, size_t padding = 0) {
  Entry e;
  analysis::Diagnostic d;
  d.Rule = "V8001";
  d.Message = std::string(padding, 'm');
  d.Positions.push_back({file, 1, 0, 1});
  e.Files.push_back({std::move(file), {d}});
  e.SourceFilesFound = 1;
  return e;
}

void writeFile(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// setUsed sets the time of last use (the modification time) of path.
void setUsed(const std::string& path, time_t seconds) {
  struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class StoreTest : public ::testing::Test {
 protected:
  testutil::TempDir dir_;
  std::string cacheDir() const { return (dir_.path() / "cache").string(); }
};

TEST_F(StoreTest, GivesBackWhatWasPutAndNothingForAnUnknownKey) {
  Store store(cacheDir());
  EXPECT_FALSE(store.Get(keyOf("a")).entry.has_value());
  EXPECT_EQ(store.Get(keyOf("a")).unusable, "");
  ASSERT_EQ(store.Put(keyOf("a"), entryWith("/p/a.go")), nullptr);
  Lookup found = store.Get(keyOf("a"));
  ASSERT_TRUE(found.entry.has_value());
  EXPECT_EQ(found.entry->Files.at(0).Filename, "/p/a.go");
  EXPECT_FALSE(store.Get(keyOf("b")).entry.has_value());
}

// An entry that cannot be used is never trusted: the lookup says why, names
// the file, and removes it so that the run writes it again.
TEST_F(StoreTest, RemovesAnUnusableEntryAndSaysWhy) {
  Store store(cacheDir());
  ASSERT_EQ(store.Put(keyOf("a"), entryWith("/p/a.go")), nullptr);
  std::string path = store.EntryPath(keyOf("a"));
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  struct damage {
    std::string name;
    std::function<void()> apply;
    std::string reason;
  };
  std::vector<damage> cases = {
      {"truncated", [&] { writeFile(path, bytes.substr(0, bytes.size() / 2)); },
       "a truncated entry"},
      {"empty", [&] { writeFile(path, ""); }, "not a result cache entry"},
      {"altered", [&] { writeFile(path, bytes.substr(0, 80) + "x" + bytes.substr(81)); },
       "holds an"},
      {"a directory",
       [&] {
         fs::remove(path);
         fs::create_directory(path);
       },
       "is not a regular file"},
  };
  for (const damage& c : cases) {
    c.apply();
    Lookup found = store.Get(keyOf("a"));
    EXPECT_FALSE(found.entry.has_value()) << c.name;
    EXPECT_NE(found.unusable.find(path), std::string::npos) << found.unusable;
    EXPECT_NE(found.unusable.find(c.reason), std::string::npos) << c.name << ": " << found.unusable;
    if (c.name != "a directory") {
      EXPECT_FALSE(fs::exists(path)) << c.name;
    }
    fs::remove_all(path);
    ASSERT_EQ(store.Put(keyOf("a"), entryWith("/p/a.go")), nullptr) << c.name;
    EXPECT_TRUE(store.Get(keyOf("a")).entry.has_value()) << c.name;
  }
}

TEST_F(StoreTest, PutFailsWithTheReasonWhenTheDirectoryCannotBeMade) {
  writeFile((dir_.path() / "file").string(), "not a directory");
  Store store((dir_.path() / "file" / "cache").string());
  base::errors::Error err = store.Put(keyOf("a"), entryWith("/p/a.go"));
  ASSERT_NE(err, nullptr);
  EXPECT_NE(err->Error().find("file/cache"), std::string::npos) << err->Error();
}

// The least recently used entries go first once the bound is passed; a
// lookup counts as a use.
TEST_F(StoreTest, EvictsTheLeastRecentlyUsedEntries) {
  Store unbounded(cacheDir());
  for (const char* name : {"a", "b", "c", "d"}) {
    ASSERT_EQ(unbounded.Put(keyOf(name), entryWith(name, 1000)), nullptr);
  }
  uint64_t size = fs::file_size(unbounded.EntryPath(keyOf("a")));
  setUsed(unbounded.EntryPath(keyOf("a")), 1000);
  setUsed(unbounded.EntryPath(keyOf("b")), 2000);
  setUsed(unbounded.EntryPath(keyOf("c")), 3000);
  setUsed(unbounded.EntryPath(keyOf("d")), 4000);
  ASSERT_TRUE(unbounded.Get(keyOf("a")).entry.has_value());  // a is now the newest

  Store bounded(cacheDir(), 3 * size);
  ASSERT_EQ(bounded.Put(keyOf("e"), entryWith("e", 1000)), nullptr);
  // Five entries of one size against a bound of three, evicted down to 2.25:
  // b, c and d, the oldest, go; a, just used, and e, just written, stay.
  for (const char* gone : {"b", "c", "d"}) {
    EXPECT_FALSE(fs::exists(bounded.EntryPath(keyOf(gone)))) << gone;
  }
  for (const char* kept : {"a", "e"}) {
    EXPECT_TRUE(bounded.Get(keyOf(kept)).entry.has_value()) << kept;
  }
}

TEST_F(StoreTest, EvictionRemovesOnlyOldTemporaryFiles) {
  Store store(cacheDir());
  ASSERT_EQ(store.Put(keyOf("a"), entryWith("a")), nullptr);
  std::string old = cacheDir() + "/tmp-1-0-0", fresh = cacheDir() + "/tmp-2-0-0";
  writeFile(old, "partial");
  writeFile(fresh, "partial");
  setUsed(old, time(nullptr) - 2 * 3600);
  store.Evict();
  EXPECT_FALSE(fs::exists(old));
  EXPECT_TRUE(fs::exists(fresh));
  EXPECT_TRUE(store.Get(keyOf("a")).entry.has_value());
}

// Runs that write the same entry at once each rename a whole file into
// place, so a reader only ever finds a complete entry.
TEST_F(StoreTest, WritersAtOnceLeaveAWholeEntry) {
  Store store(cacheDir());
  std::vector<std::thread> writers;
  std::atomic<int> failures{0}, partial{0};
  for (int w = 0; w < 4; ++w) {
    writers.emplace_back([&, w] {
      for (int i = 0; i < 50; ++i) {
        if (store.Put(keyOf("same"), entryWith("/p/" + std::to_string(w), 5000)) != nullptr) {
          ++failures;
        }
        Lookup found = store.Get(keyOf("same"));
        if (!found.unusable.empty()) ++partial;
      }
    });
  }
  for (std::thread& t : writers) t.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(partial.load(), 0);
  EXPECT_TRUE(store.Get(keyOf("same")).entry.has_value());
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(cacheDir())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1u);  // no temporary file left behind
}

}  // namespace
}  // namespace quarlo::cache
