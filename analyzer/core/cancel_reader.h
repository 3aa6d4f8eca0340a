// The IDE mode's reader of standard input, which answers every request and
// cancels the run on the first valid cancel request.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "analyzer/communication/jsonRpc.h"

namespace quarlo::core {

// kMaxRequestLine is the longest request line that is read, in bytes.
inline constexpr size_t kMaxRequestLine = 65536;

// readCancelRequests reads request lines from fd and answers each one on out
// until a valid cancel request, for which it calls cancel after the answer,
// or until the end of input or a read failure. Blank lines carry no request
// and get no answer. A line longer than kMaxRequestLine is answered as an
// invalid request and skipped to its end without being kept, and reading
// goes on. A last line without a line feed counts. The reader blocks while
// nothing comes, so it never keeps a processor busy.
void readCancelRequests(int fd, communication::MessageWriter& out,
                        const std::function<void()>& cancel);

// processCancelAnalysisMarkerInStdIn runs readCancelRequests on standard
// input, answering on standard output, on a thread of its own that lives
// until it ends or the process does. It returns why the thread could not
// start, or "" when it did.
std::string processCancelAnalysisMarkerInStdIn(std::function<void()> cancel);

}  // namespace quarlo::core
