// V5901: invisible characters and Unicode bidirectional controls written
// directly into comments and string literals.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"
#include "gomodel/token/position.h"

namespace quarlo::rules {

// invisibleCharTexts are the short message and the detailed text of a
// warning about the character called name, found count times in one
// comment or literal.
struct invisibleCharTexts {
  std::string message;
  std::string detailed;
};

// invisibleCharMessages builds the texts of a warning about the character
// called name (a key of the table of characters) that occurs count times.
invisibleCharTexts invisibleCharMessages(std::string_view name, size_t count);

// invisibleCharRule warns at each line of a comment or a string literal
// that holds a bidirectional control, a directional mark or a zero width
// space written as such: an editor shows the text in another order than the
// compiler reads it, or not at all. Escape sequences are not looked at, as
// they are visible. Test files are examined too.
class invisibleCharRule final : public analysis::IVisitFileRule,
                                public analysis::IVisitBasicLitRule {
 public:
  std::string_view GetGroup() const override { return "OWASP"; }
  std::string_view Name() const override { return "V5901"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitFile(const gomodel::ast::File& node, analysis::RuleContext& ctx) override;
  void VisitBasicLit(const gomodel::ast::BasicLit& node, analysis::RuleContext& ctx) override;

 private:
  void checkBidiAndAppendError(std::string_view text, gomodel::token::Pos start, bool isComment,
                               analysis::RuleContext& ctx) const;
};

// NewV5901Rule returns the prototype of V5901.
std::unique_ptr<analysis::Rule> NewV5901Rule();

}  // namespace quarlo::rules
