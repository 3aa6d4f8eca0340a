/*
 * Keeps one file per key, named by the key's hex, in one directory. Get reads a file through
 * readEntryFile with a size cap, decodes it with DecodeEntry, refreshes its modification time on a
 * hit and removes a file that exists but cannot be used. Put and PutMany write each entry to a
 * uniquely named temporary file and rename it into place, then call Evict, which removes stale
 * temporary files and then the entries with the oldest modification times until the rest fit in
 * three quarters of the bound.
 */
#include "analyzer/cache/store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

#include "base/sys/read_all.h"
#include "base/sys/system_error_text.h"
#include "base/sys/write_all.h"

namespace quarlo::cache {
namespace {

namespace fs = std::filesystem;
using base::errors::Error;

// Entry names are hex digits only, so this prefix alone tells temporary files from entries.
constexpr std::string_view kTempPrefix = "tmp-";

// kTempFileAge is how old a temporary file must be before Evict takes it for
// one that an ended run left behind rather than one being written.
constexpr auto kTempFileAge = std::chrono::hours(1);

Error systemError(std::string_view op, const std::string& path, int err) {
  return base::errors::NewError(base::sys::SystemErrorText(op, path, err));
}

// reason is the system's text for err without an operation or a path.
std::string reason(int err) {
  std::string text = base::sys::SystemErrorText("", "", err);
  return text.substr(std::min(text.size(), text.find(": ") + 2));
}

// readEntryFile reads a regular file of at most kMaxEntryBytes, or says why
// it could not; a missing file gives an empty reason and no bytes.
std::optional<std::string> readEntryFile(const std::string& path, std::string& why) {
  // O_NOFOLLOW makes a symbolic link in an entry's place fail to open instead of being read;
  // O_NONBLOCK keeps the open from waiting on a FIFO, which fstat then rejects.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) {
    // A missing file is a plain miss: why stays empty and Get reports nothing.
    if (errno != ENOENT) why = "cannot be opened: " + reason(errno);
    return std::nullopt;
  }
  struct stat st {};
  std::string bytes;
  // A directory opens read-only without error, so it is rejected here rather than at open.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = "is not a regular file";
  } else if (base::sys::ReadResult read = base::sys::ReadAll(fd, kMaxEntryBytes, bytes);
             read.error != 0) {
    why = "cannot be read: " + reason(read.error);
  } else if (read.tooLarge) {
    why = "is larger than " + std::to_string(kMaxEntryBytes) + " bytes";
  }
  // The descriptor is closed on every path once open has succeeded.
  close(fd);
  if (!why.empty()) return std::nullopt;
  return bytes;
}

std::string tempName() {
  // The process id separates processes, the atomic counter separates threads of one process, and
  // the random part keeps a name left by an earlier process with the same id unlikely, so O_EXCL
  // in writeTemp does not meet a name in use.
  static std::atomic<uint64_t> counter{0};
  std::random_device random;
  return std::string(kTempPrefix) + std::to_string(getpid()) + "-" +
         std::to_string(counter.fetch_add(1)) + "-" + std::to_string(random());
}

Error writeTemp(const std::string& path, const std::string& bytes) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return systemError("open", path, errno);
  int err = base::sys::WriteAll(fd, bytes);
  // A close error counts only when the write succeeded, so the first error is the one reported.
  if (close(fd) != 0 && err == 0) err = errno;
  if (err == 0) return nullptr;
  // A partial temporary file is removed so that it does not wait for Evict's age limit.
  unlink(path.c_str());
  return systemError("write", path, err);
}

struct fileInfo {
  fs::path path;
  uint64_t size = 0;
  fs::file_time_type used;
};

}  // namespace

Store::Store(std::string dir, uint64_t maxBytes) : dir_(std::move(dir)), maxBytes_(maxBytes) {}

std::string Store::EntryPath(const Key& key) const {
  return (fs::path(dir_) / base::sha256::Hex(key)).string();
}

Lookup Store::Get(const Key& key) const {
  Lookup result;
  std::string path = EntryPath(key);
  // readEntryFile writes its reason straight into result.unusable.
  std::optional<std::string> bytes = readEntryFile(path, result.unusable);
  if (bytes) {
    Entry entry;
    if (Error err = DecodeEntry(*bytes, key, entry)) {
      result.unusable = "holds " + err->Error();
    } else {
      result.entry = std::move(entry);
      // A null times argument sets both times to now; a failure here only affects eviction order,
      // so it is ignored.
      utimensat(AT_FDCWD, path.c_str(), nullptr, 0);  // the time of use orders eviction
      return result;
    }
  }
  // Only a file that exists but failed gets a reason; unlink fails on a directory, so a directory
  // in an entry's place stays.
  if (!result.unusable.empty()) {
    result.unusable = "The cache entry " + path + " " + result.unusable;
    unlink(path.c_str());
  }
  return result;
}

Error Store::Put(const Key& key, const Entry& entry) const {
  // A failed write returns before Evict, so Put evicts only after a successful write.
  if (Error err = write(key, entry)) return err;
  Evict();
  return nullptr;
}

Error Store::PutMany(const std::vector<std::pair<Key, Entry>>& entries) const {
  // Evict runs even after an error, so the entries written before it still count against the
  // bound.
  Error err;
  for (const auto& [key, entry] : entries) {
    err = write(key, entry);
    if (err != nullptr) break;
  }
  Evict();
  return err;
}

Error Store::write(const Key& key, const Entry& entry) const {
  std::error_code ec;
  // The directory is created on every write, since a Store may be made before its directory
  // exists.
  fs::create_directories(dir_, ec);
  if (ec) return base::errors::NewError("cannot create " + dir_ + ": " + ec.message());
  std::string temp = (fs::path(dir_) / tempName()).string();
  if (Error err = writeTemp(temp, EncodeEntry(key, entry))) return err;
  std::string path = EntryPath(key);
  // The temporary file is in dir_, on the same file system as the entry, so rename replaces the
  // entry in one step.
  if (rename(temp.c_str(), path.c_str()) != 0) {
    int err = errno;
    unlink(temp.c_str());
    return systemError("rename", path, err);
  }
  return nullptr;
}

void Store::Evict() const {
  std::error_code ec;
  std::vector<fileInfo> entries;
  uint64_t total = 0;
  auto now = fs::file_time_type::clock::now();
  // Listing errors end the scan silently; eviction only removes what it could list.
  for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code statError;
    if (!it->is_regular_file(statError)) continue;
    fileInfo file{it->path(), it->file_size(statError), it->last_write_time(statError)};
    if (statError) continue;
    if (file.path.filename().string().starts_with(kTempPrefix)) {
      // A temporary file older than kTempFileAge is removed, and no temporary file counts toward
      // total.
      if (now - file.used > kTempFileAge) fs::remove(file.path, statError);
      continue;
    }
    total += file.size;
    entries.push_back(std::move(file));
  }
  if (total <= maxBytes_) return;
  std::sort(entries.begin(), entries.end(),
            [](const fileInfo& a, const fileInfo& b) { return a.used < b.used; });
  // With a bound of three entries of size s, target is 3s minus 3s/4, about 2.25s: five entries
  // (5s) lose the three oldest, leaving 2s. A newly written entry has the newest time, so it goes
  // last.
  uint64_t target = maxBytes_ - maxBytes_ / 4;
  for (const fileInfo& file : entries) {
    if (total <= target) break;
    std::error_code removeError;
    // total drops only when removal succeeds, so a file that cannot be removed keeps counting and
    // older ones go in its place.
    if (fs::remove(file.path, removeError)) total -= file.size;
  }
}

}  // namespace quarlo::cache
