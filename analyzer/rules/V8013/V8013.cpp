/*
 * Checks calls to listed printf-style functions whose first argument is a string literal.
 * VisitCallExpr strips the literal's quotes and reads the argument numbers its items use with
 * AnalyzeFormat. checkArgs then compares those numbers with the count of arguments after the
 * format. When they differ, one warning is raised: an unreferenced-arguments text at level 2 when
 * the only fault is gaps below a highest number that equals the count, and an
 * expected-versus-present count text at level 1 otherwise.
 */
#include "analyzer/rules/V8013/V8013.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "analyzer/analysis/warning_builder.h"
#include "analyzer/rules/V8013/analyze_format.h"
#include "analyzer/rules/V8013/format_functions.h"
#include "analyzer/rules/V8013/messages.h"
#include "gomodel/token/token.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
using gomodel::token::Token;

constexpr int kGeneralLevel = 1;
constexpr int kUnreferencedLevel = 2;
constexpr unsigned kCwe = 685;

// formatText is a string literal's source text without its double quotes;
// escapes are left as written.
std::string_view formatText(std::string_view literal) {
  while (!literal.empty() && literal.front() == '"') literal.remove_prefix(1);
  while (!literal.empty() && literal.back() == '"') literal.remove_suffix(1);
  // Only double quotes are stripped, so a raw backquoted literal keeps its backquotes, which
  // AnalyzeFormat reads as plain characters.
  return literal;
}

// ArgCheckResult compares the argument numbers a format uses with the
// arguments passed after it.
struct ArgCheckResult {
  std::vector<int> UnusedArgs;   // passed, used by no item, ascending
  std::vector<int> MissingArgs;  // used, past the arguments passed
};

// Example: used {1, 3} with 2 passed gives MissingArgs {3} and UnusedArgs {2}. A used 0 is never
// missing and never fills an argument, since the unused loop starts at 1.
ArgCheckResult checkArgs(const std::set<int>& used, int passed) {
  ArgCheckResult result;
  for (int n : used) {
    if (n > passed) result.MissingArgs.push_back(n);
  }
  for (int n = 1; n <= passed; ++n) {
    if (!used.contains(n)) result.UnusedArgs.push_back(n);
  }
  return result;
}

}  // namespace

std::unique_ptr<analysis::Rule> formatArgumentsRule::NewRule() const {
  return std::make_unique<formatArgumentsRule>();
}

void formatArgumentsRule::VisitCallExpr(const ast::CallExpr& node, analysis::RuleContext& ctx) {
  if (node.Args.empty() || ctx.TypesInfo == nullptr) return;
  std::optional<funcKey> key = CalleeKey(node, *ctx.TypesInfo);
  if (!key.has_value() || !formattingFunctions.contains(*key)) return;
  const auto* literal = ast::As<ast::BasicLit>(node.Args.front());
  if (literal == nullptr || literal->Kind != Token::STRING) return;
  // A spread call such as f(format, args...) gives no fixed argument count, so it is not checked.
  if (node.Ellipsis != gomodel::token::NoPos) return;
  std::optional<std::set<int>> used = AnalyzeFormat(formatText(literal->Value));
  if (!used.has_value()) return;

  // The format itself is not counted; every argument after the first is.
  int passed = static_cast<int>(node.Args.size()) - 1;
  ArgCheckResult check = checkArgs(*used, passed);
  if (check.MissingArgs.empty() && check.UnusedArgs.empty()) return;
  // max is the highest argument number used, 0 for a format with no items, and it is the
  // "expected" count in the count text.
  int max = used->empty() ? 0 : *used->rbegin();
  formatWarningTexts texts;
  int level = kGeneralLevel;
  // Example: "%[3]d %[1]d" with 3 arguments uses {1, 3}, so nothing is missing, max equals passed
  // and 2 != 3, so ignored is {2} at level 2. "%d %d" with 1 argument misses 2 and falls to the
  // count text "Expected: 2, present: 1".
  if (check.MissingArgs.empty() && max == passed && static_cast<int>(used->size()) != max) {
    std::vector<int> ignored;
    // max itself is used, so only the numbers below it can be gaps.
    for (int n = 1; n < max; ++n) {
      if (!used->contains(n)) ignored.push_back(n);
    }
    texts = UnreferencedArgumentsTexts(key->funcName, ignored);
    level = kUnreferencedLevel;
  } else {
    texts = ArgumentCountTexts(key->funcName, max, passed);
  }
  ctx.AddWarning(analysis::NewWarningAtNode(*this, node, texts.message, level)
                     .WithVerbose(texts.detailed)
                     .WithCwe(kCwe)
                     .Build());
}

std::unique_ptr<analysis::Rule> NewV8013Rule() { return std::make_unique<formatArgumentsRule>(); }

}  // namespace quarlo::rules
