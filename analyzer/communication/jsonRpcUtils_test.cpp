/*
 * Checks request handling as a whole: answerTo passes each line through CheckCancelRequest and
 * then hands the check's error and id to MarshalResponse. Each response is compared as exact text,
 * so key order, escaping and the id of every answer are fixed, along with whether the line would
 * cancel the run.
 */
#include "analyzer/communication/jsonRpcUtils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace quarlo::communication {
namespace {

using ::testing::StartsWith;

// answer is the response to line and whether line cancels the run.
struct answer {
  std::string response;
  bool cancels;
};

answer answerTo(std::string_view line) {
  CancelRequestCheck check = CheckCancelRequest(line);
  return {MarshalResponse(check.error, check.id), check.isCancelRequest};
}

// The cancelling response to id 7, shared by the cases that send that id.
constexpr const char* kCancelling =
    R"({"jsonrpc":"2.0","id":7,"result":{"version":1,"state":"cancelling"}})";

// id is raw JSON text so that cases can pass "null"; message goes in unescaped, which is why
// expected messages carry their own \".
std::string errorResponse(const std::string& id, int code, const std::string& message) {
  return R"({"jsonrpc":"2.0","id":)" + id + R"(,"error":{"code":)" + std::to_string(code) +
         R"(,"message":")" + message + R"("}})";
}

struct requestCase {
  const char* name;
  std::string line;
  std::string want;
  bool cancels;
};

TEST(CheckCancelRequest, AnswersEachRequest) {
  // A missing id and a null id give the same response, with a null id.
  const std::string invalid = errorResponse("null", -32600, "Invalid request");
  // Among the cases, 30000 nested brackets still parse and fail only the object check, and an id
  // one past INT64_MAX fails as not an integer.
  const requestCase cases[] = {
      {"cancel", R"({"jsonrpc":"2.0","id":7,"method":"analysis/cancel"})", kCancelling, true},
      {"keys in any case, unknown keys and params ignored",
       R"({"JSONRPC":"2.0","Id":7,"METHOD":"analysis/cancel","params":[1],"extra":{}})",
       kCancelling, true},
      {"a later key in another case wins", R"({"id":1,"ID":7,"method":"analysis/cancel"})",
       kCancelling, true},
      {"jsonrpc is not checked", R"({"jsonrpc":"1.0","id":7,"method":"analysis/cancel"})",
       kCancelling, true},
      {"surrounding blanks", " \t{\"id\":7,\"method\":\"analysis/cancel\"}\r", kCancelling, true},
      {"negative id", R"({"id":-1,"method":"analysis/cancel"})",
       R"({"jsonrpc":"2.0","id":-1,"result":{"version":1,"state":"cancelling"}})", true},
      {"no id", R"({"jsonrpc":"2.0","method":"analysis/cancel"})", invalid, false},
      {"null id", R"({"jsonrpc":"2.0","id":null,"method":"analysis/cancel"})", invalid, false},
      {"another method", R"({"jsonrpc":"2.0","id":8,"method":"analysis/start"})",
       errorResponse("8", -32601, "Method not found"), false},
      {"the method's case counts", R"({"id":8,"method":"Analysis/Cancel"})",
       errorResponse("8", -32601, "Method not found"), false},
      {"no method", R"({"id":8})", errorResponse("8", -32601, "Method not found"), false},
      {"method that is not valid UTF-8", "{\"id\":8,\"method\":\"analysis/cancel\xff\"}",
       errorResponse("8", -32601, "Method not found"), false},
      {"id that is text", R"({"id":"7","method":"analysis/cancel"})",
       errorResponse("null", -32603, R"(the request's \"id\" is not an integer)"), false},
      {"id that is a fraction", R"({"id":7.5,"method":"analysis/cancel"})",
       errorResponse("null", -32603, R"(the request's \"id\" is not an integer)"), false},
      {"id beyond 64 bits", R"({"id":9223372036854775808,"method":"analysis/cancel"})",
       errorResponse("null", -32603, R"(the request's \"id\" is not an integer)"), false},
      {"method that is a number, id kept", R"({"id":4,"method":5})",
       errorResponse("4", -32603, R"(the request's \"method\" is not a string)"), false},
      {"array", R"([{"id":7,"method":"analysis/cancel"}])",
       errorResponse("null", -32603, "the request is not a JSON object"), false},
      {"deeply nested", std::string(30000, '[') + std::string(30000, ']'),
       errorResponse("null", -32603, "the request is not a JSON object"), false},
  };
  // Each case is checked for both the exact response and the cancel flag, labelled by its name.
  for (const requestCase& c : cases) {
    answer got = answerTo(c.line);
    EXPECT_EQ(got.response, c.want) << c.name;
    EXPECT_EQ(got.cancels, c.cancels) << c.name;
  }
}

TEST(CheckCancelRequest, LinesThatAreNotJsonAreParseErrors) {
  // Text after the first value, a cut-off object and bytes that become U+FFFD all fail the parse;
  // only the start of the response is compared because the message detail comes from the parser.
  const char* lines[] = {
      "hello",
      R"({"id":7,"method":"analysis/cancel"} {"id":8})",  // a second value after the first
      R"({"id":7,"method":"analysis/cancel")",            // cut short
      "\xff\xfe",
  };
  for (const char* line : lines) {
    answer got = answerTo(line);
    EXPECT_THAT(got.response, StartsWith(R"({"jsonrpc":"2.0","id":null,"error":{"code":-32700,)"
                                         R"("message":")"))
        << line;
    EXPECT_FALSE(got.cancels) << line;
  }
}

TEST(WriteJrpcResponse, LineTooLongIsAnInvalidRequest) {
  // A line over the limit is never read, so no id is known and the response id is null, with 65536
  // named in the message.
  EXPECT_EQ(MarshalResponse(RequestTooLong(65536), std::nullopt),
            errorResponse("null", -32600, "Invalid request: the line is longer than 65536 bytes"));
}

}  // namespace
}  // namespace quarlo::communication
