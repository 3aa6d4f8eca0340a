#include "analyzer/core/cancel_reader.h"

#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "analyzer/communication/jsonRpcUtils.h"

namespace quarlo::core {
namespace {

using communication::MessageWriter;

bool isBlank(std::string_view line) {
  return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

// lineReader splits what fd delivers into lines of at most kMaxRequestLine
// bytes, never keeping more than that of a longer one.
class lineReader {
 public:
  explicit lineReader(int fd) : fd_(fd) {}

  // line is one line of input without its line feed; tooLong tells that it
  // was longer than kMaxRequestLine, and then it is empty.
  struct line {
    std::string text;
    bool tooLong = false;
  };

  // Next returns false at the end of input or on a read failure.
  bool Next(line& out) {
    out = {};
    while (true) {
      if (start_ < end_) {
        if (take(out)) return true;
        continue;
      }
      ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return finishLast(out);
      start_ = 0;
      end_ = static_cast<size_t>(n);
    }
  }

 private:
  // take moves buffered bytes into the current line and reports whether the
  // line is complete.
  bool take(line& out) {
    std::string_view rest(buffer_ + start_, end_ - start_);
    size_t feed = rest.find('\n');
    std::string_view piece = rest.substr(0, feed);
    start_ += piece.size() + (feed == std::string_view::npos ? 0 : 1);
    if (!tooLong_ && current_.size() + piece.size() > kMaxRequestLine) {
      tooLong_ = true;
      current_.clear();
    }
    if (!tooLong_) current_.append(piece);
    pending_ = true;
    if (feed == std::string_view::npos) return false;
    emit(out);
    return true;
  }

  bool finishLast(line& out) {
    if (!pending_) return false;
    emit(out);
    return true;
  }

  void emit(line& out) {
    out.text = std::exchange(current_, {});
    out.tooLong = std::exchange(tooLong_, false);
    pending_ = false;
  }

  int fd_;
  char buffer_[1 << 16];
  size_t start_ = 0;
  size_t end_ = 0;
  std::string current_;
  bool tooLong_ = false;
  bool pending_ = false;  // whether current_ holds a line begun but not ended
};

}  // namespace

void readCancelRequests(int fd, MessageWriter& out, const std::function<void()>& cancel) {
  lineReader reader(fd);
  lineReader::line line;
  while (reader.Next(line)) {
    if (line.tooLong) {
      communication::WriteJrpcResponse(out, communication::RequestTooLong(kMaxRequestLine),
                                       std::nullopt);
      continue;
    }
    if (isBlank(line.text)) continue;
    communication::CancelRequestCheck check = communication::CheckCancelRequest(line.text);
    communication::WriteJrpcResponse(out, check.error, check.id);
    if (check.isCancelRequest) {
      cancel();
      return;
    }
  }
}

std::string processCancelAnalysisMarkerInStdIn(std::function<void()> cancel) {
  try {
    std::thread([cancel = std::move(cancel)] {
      readCancelRequests(STDIN_FILENO, communication::StdoutMessageWriter(), cancel);
    }).detach();
  } catch (const std::system_error& e) {
    return e.what();
  }
  return "";
}

}  // namespace quarlo::core
