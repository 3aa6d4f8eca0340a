/*
 * Provides what V8033 needs to compare simplified trees: a 64-bit FNV-1a hash of bytes, a
 * recursive JSON text of a tree, each binary operator's suffix and ordering form, and the test for
 * swapping two children by hash. The functions share no state.
 */
#include "analyzer/rules/V8033/simplified_ast.h"

#include "analyzer/report/json_writer.h"
#include "gomodel/token/token.h"

namespace quarlo::rules::typos {
namespace {

using gomodel::token::Token;

constexpr uint64_t kFnvOffsetBasis = 14695981039346656037ULL;
constexpr uint64_t kFnvPrime = 1099511628211ULL;

// Writes a comma before every child but the first; every child pointer must be non-null.
void appendJson(std::string& out, const simpleAstNode& node) {
  out += "{\"Type\":";
  report::AppendJsonString(out, node.Type);
  out += ",\"Childs\":[";
  for (size_t i = 0; i < node.Childs.size(); ++i) {
    if (i > 0) out += ',';
    appendJson(out, *node.Childs[i]);
  }
  out += "]}";
}

}  // namespace

uint64_t getStrHashe(std::string_view s) {
  uint64_t h = kFnvOffsetBasis;
  for (unsigned char c : s) {
    // XOR before multiply is the FNV-1a order; an empty string returns the offset basis.
    h ^= c;
    h *= kFnvPrime;
  }
  return h;
}

std::string toJsonSimplifiedAst(const simpleAstNode& root) {
  std::string out;
  appendJson(out, root);
  return out;
}

binaryOperatorForm binaryFormOf(Token op) {
  binaryOperatorForm form;
  Token written = op;
  switch (op) {
    case Token::ADD:
    case Token::MUL:
    case Token::AND:
    case Token::OR:
    case Token::XOR:
    case Token::AND_NOT:
    case Token::LAND:
    case Token::LOR:
    case Token::EQL:
    case Token::LSS:
    case Token::GTR:
    case Token::NEQ:
      form.isOrdered = true;
      break;
    case Token::LEQ:
      form.isOrdered = true;
      form.reverse = true;
      // a <= b becomes "_>" with reverse set, so it is keyed like b > a.
      written = Token::GTR;
      break;
    case Token::GEQ:
      form.isOrdered = true;
      form.reverse = true;
      written = Token::LSS;
      break;
    default:
      break;
  }
  form.suffix = "_" + gomodel::token::String(written);
  return form;
}

bool hashOrderSwaps(uint64_t first, uint64_t second) {
  // Wraps modulo 2^64: first UINT64_MAX, second 1 gives 2, so no swap.
  return static_cast<int64_t>(second - first) < 0;
}

}  // namespace quarlo::rules::typos
