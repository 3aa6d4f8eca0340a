// Requests that the IDE sends on standard input, and the analyzer's answers.
// The only request understood is the one that cancels the analysis.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "analyzer/communication/jsonRpc.h"

namespace quarlo::communication {

// kCancelMethod is the method of the cancel request.
inline constexpr std::string_view kCancelMethod = "analysis/cancel";

// kCancellingState is the "state" of the answer to a cancel request.
inline constexpr std::string_view kCancellingState = "cancelling";

// The texts of the two request errors that have codes of their own.
inline constexpr std::string_view kInvalidRequest = "Invalid request";
inline constexpr std::string_view kMethodNotFound = "Method not found";

// RequestErrorKind says which JSON-RPC error a request earns.
enum class RequestErrorKind {
  kParseError,      // the line is not well-formed JSON: -32700
  kInvalidRequest,  // no "id", or a line too long to be read: -32600
  kMethodNotFound,  // a method other than the cancel request's: -32601
  kInternalError,   // well-formed JSON that is not a request, such as an "id" that is text: -32603
};

// RequestError is a request's failure, as its response names it.
struct RequestError {
  RequestErrorKind kind;
  std::string message;
};

// ErrorCode is the JSON-RPC 2.0 error code of kind.
int64_t ErrorCode(RequestErrorKind kind);

// CancelRequestCheck is what CheckCancelRequest makes of one line.
struct CancelRequestCheck {
  bool isCancelRequest = false;
  std::optional<int64_t> id;  // as far as it could be read
  std::optional<RequestError> error;
};

// CheckCancelRequest reads line as a request: an object whose keys are
// matched without regard to letter case ("jsonrpc", "method", "params",
// "id"), unknown keys ignored. It is a cancel request when it has an integer
// "id" and the method is exactly kCancelMethod; its "params" are not looked
// at. Invalid UTF-8 reads as U+FFFD.
CancelRequestCheck CheckCancelRequest(std::string_view line);

// RequestTooLong is the error of a request line longer than limit bytes,
// which is not read at all.
RequestError RequestTooLong(size_t limit);

// MarshalResponse encodes the answer to a request with id (null when absent):
// the cancelling state when error is absent, the error otherwise.
std::string MarshalResponse(const std::optional<RequestError>& error, std::optional<int64_t> id);

// WriteJrpcResponse sends the answer to a request.
void WriteJrpcResponse(MessageWriter& out, const std::optional<RequestError>& error,
                       std::optional<int64_t> id);

}  // namespace quarlo::communication
