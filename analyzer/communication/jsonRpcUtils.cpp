/*
 * Reads one request line from the IDE and builds the answer to it. CheckCancelRequest parses the
 * line with key order kept. readFields then passes the members through readId and readText into
 * one requestFields, which holds the first type failure, and the result is checked step by step
 * into a CancelRequestCheck. MarshalResponse turns that check's error and id into one compact
 * JSON-RPC line, and WriteJrpcResponse sends it as a single message.
 */
#include "analyzer/communication/jsonRpcUtils.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <utility>

#include "analyzer/report/json_writer.h"
#include "analyzer/report/report_reader.h"
#include "base/unicode/case_folding.h"
#include "base/utf8/utf8.h"

namespace quarlo::communication {
namespace {

using Json = nlohmann::ordered_json;
using report::JsonLayout;
using report::JsonWriter;

RequestError internalError(std::string message) {
  return {RequestErrorKind::kInternalError, std::move(message)};
}

// requestFields is what a request line holds of the keys that count.
struct requestFields {
  std::optional<int64_t> id;
  std::string method;
  std::optional<RequestError> error;  // the first value of the wrong type
};

// EqualFold matches keys without regard to letter case, so "ID" and "Id" both count as the id.
bool keyIs(const std::string& key, std::string_view name) {
  return base::unicode::EqualFold(key, name);
}

// readId takes an integer id; null leaves it absent.
void readId(const Json& value, requestFields& out) {
  // A null id keeps whatever an earlier id member set.
  if (value.is_null()) return;
  // An integer stored as unsigned passes only up to INT64_MAX, so 9223372036854775808 fails while
  // -1 passes; a fraction such as 7.5 fails too.
  if (value.is_number_integer() &&
      !(value.is_number_unsigned() && value.get<uint64_t>() > uint64_t{INT64_MAX})) {
    out.id = value.get<int64_t>();
    return;
  }
  // Only the first type failure is kept, and the id stays unset unless another id member sets it.
  if (!out.error) out.error = internalError("the request's \"id\" is not an integer");
}

// readText takes a string member; null leaves it as it is.
void readText(const Json& value, std::string_view key, std::string* into, requestFields& out) {
  if (value.is_null()) return;
  if (!value.is_string()) {
    if (!out.error) {
      out.error = internalError("the request's \"" + std::string(key) + "\" is not a string");
    }
    return;
  }
  // A null target lets "jsonrpc" be type-checked while its value is dropped.
  if (into != nullptr) *into = value.get<std::string>();
}

// readFields goes through the members in order, as a later member with the
// same key, in any letter case, replaces an earlier one.
requestFields readFields(const Json& request) {
  requestFields out;
  // ordered_json keeps members in document order, so with "id":1 followed by "ID":7 the 7 wins.
  for (const auto& [key, value] : request.items()) {
    if (keyIs(key, "id")) {
      readId(value, out);
    } else if (keyIs(key, "method")) {
      readText(value, "method", &out.method, out);
    } else if (keyIs(key, "jsonrpc")) {
      readText(value, "jsonrpc", nullptr, out);
    }
  }
  return out;
}

}  // namespace

int64_t ErrorCode(RequestErrorKind kind) {
  switch (kind) {
    case RequestErrorKind::kParseError:
      return -32700;
    case RequestErrorKind::kInvalidRequest:
      return -32600;
    case RequestErrorKind::kMethodNotFound:
      return -32601;
    case RequestErrorKind::kInternalError:
      return -32603;
  }
  return -32603;
}

CancelRequestCheck CheckCancelRequest(std::string_view line) {
  Json request;
  try {
    // Invalid UTF-8 becomes U+FFFD first, so a method with a stray byte still parses and then
    // fails the method check instead of the parse.
    request = Json::parse(base::utf8::ReplaceInvalid(line));
  } catch (const nlohmann::json::exception& e) {
    return {false, std::nullopt,
            RequestError{RequestErrorKind::kParseError, report::JsonParseDetail(e.what())}};
  }
  if (!request.is_object()) {
    return {false, std::nullopt, internalError("the request is not a JSON object")};
  }
  requestFields fields = readFields(request);
  // Type failures are answered before a missing id, with the id as far as it was read.
  if (fields.error) return {false, fields.id, fields.error};
  if (!fields.id) {
    return {false, std::nullopt,
            RequestError{RequestErrorKind::kInvalidRequest, std::string(kInvalidRequest)}};
  }
  // The comparison is exact, so "Analysis/Cancel" and an absent method, left as the empty string,
  // both get Method not found.
  if (fields.method != kCancelMethod) {
    return {false, fields.id,
            RequestError{RequestErrorKind::kMethodNotFound, std::string(kMethodNotFound)}};
  }
  return {true, fields.id, std::nullopt};
}

RequestError RequestTooLong(size_t limit) {
  return {RequestErrorKind::kInvalidRequest, std::string(kInvalidRequest) +
                                                 ": the line is longer than " +
                                                 std::to_string(limit) + " bytes"};
}

std::string MarshalResponse(const std::optional<RequestError>& error, std::optional<int64_t> id) {
  JsonWriter w(JsonLayout::kCompact);
  w.BeginObject();
  w.Key("jsonrpc");
  w.String(kJsonRpcVersion);
  w.Key("id");
  if (id) {
    w.Int(*id);
  } else {
    w.Null();
  }
  w.Key(error ? "error" : "result");
  w.BeginObject();
  if (error) {
    w.Key("code");
    w.Int(ErrorCode(error->kind));
    w.Key("message");
    w.String(error->message);
  } else {
    w.Key("version");
    w.Int(kParamsVersion);
    w.Key("state");
    w.String(kCancellingState);
  }
  w.EndObject();
  w.EndObject();
  return w.Take();
}

void WriteJrpcResponse(MessageWriter& out, const std::optional<RequestError>& error,
                       std::optional<int64_t> id) {
  out.WriteMessage(MarshalResponse(error, id));
}

}  // namespace quarlo::communication
