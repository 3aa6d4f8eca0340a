/*
 * Reads a source file named by a report into a SourceFile that holds either its text split into
 * lines or a reason why it cannot be shown. The file is opened without blocking, and its type and
 * size are checked through fstat before any read. The read itself is capped again, and text
 * holding a NUL byte is refused; on any failure the text is cleared. SourceCache keeps each result
 * under its path, and ShownLine trims a single line for display.
 */
#include "analyzer/convert/source_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/sys/system_error_text.h"

namespace quarlo::convert {
namespace {

// readBounded reads fd to its end, failing when it holds more than limit bytes.
std::string readBounded(int fd, const std::string& path, size_t limit, std::string& text) {
  // The 64 KiB buffer lives on the stack and is reused for every read call.
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    // End of file: the empty string tells the caller that the read succeeded.
    if (n == 0) return "";
    if (n < 0) {
      // A read interrupted by a signal is retried rather than reported.
      if (errno == EINTR) continue;
      return base::sys::SystemErrorText("read", path, errno);
    }
    // The size is checked again here because the file may have grown since fstat ran, and it is
    // checked before append, so text never exceeds limit.
    if (text.size() + static_cast<size_t>(n) > limit) return "the file is too large to show";
    text.append(buffer, static_cast<size_t>(n));
  }
}

void splitLines(SourceFile& file) {
  std::string_view rest = file.text;
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // Drops the carriage return of a CRLF ending, so "a\r\nb" gives "a" and "b".
    if (line.ends_with('\r')) line.remove_suffix(1);
    file.lines.push_back(line);
    // A last line without a newline ends the loop here, while a trailing newline leaves rest
    // empty, so "a\n" gives one line and no empty last line.
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
}

}  // namespace

SourceFile ReadSourceFile(const std::string& path) {
  SourceFile file;
  // O_NONBLOCK keeps the open of a FIFO without writer from waiting; only
  // regular files are read after it.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    file.unavailable = base::sys::SystemErrorText("open", path, errno);
    return file;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    file.unavailable = base::sys::SystemErrorText("stat", path, errno);
  } else if (!S_ISREG(st.st_mode)) {
    file.unavailable = S_ISDIR(st.st_mode) ? "it is a directory" : "it is not a regular file";
  } else if (static_cast<uint64_t>(st.st_size) > kMaxSourceBytes) {
    file.unavailable = "the file is too large to show";
  } else {
    file.unavailable = readBounded(fd, path, kMaxSourceBytes, file.text);
  }
  ::close(fd);
  if (file.unavailable.empty() && file.text.find('\0') != std::string::npos) {
    file.unavailable = "the file is not text";
  }
  if (!file.unavailable.empty()) {
    // Clearing drops any partly read text; lines is still empty because splitLines has not run
    // yet.
    file.text.clear();
    return file;
  }
  splitLines(file);
  return file;
}

const SourceFile& SourceCache::Get(const std::string& path) {
  auto it = files_.find(path);
  // std::map does not move its nodes on insertion, so references returned by earlier calls stay
  // valid as more files are added.
  if (it == files_.end()) it = files_.emplace(path, ReadSourceFile(path)).first;
  return it->second;
}

std::string ShownLine(std::string_view line) {
  if (line.size() <= kMaxShownLineBytes) return std::string(line);
  size_t cut = kMaxShownLineBytes;
  // Back up over continuation bytes so that no character is split.
  while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
  // The ellipsis is appended after the cut, so the result can be up to three bytes longer than
  // kMaxShownLineBytes.
  return std::string(line.substr(0, cut)) + "\u2026";
}

}  // namespace quarlo::convert
