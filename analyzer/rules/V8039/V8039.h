// V8039: a name or key written with one stray space at its beginning or its
// end, where the text is matched exactly elsewhere.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"
#include "gomodel/types/info.h"

namespace quarlo::rules {

namespace v8039 {

// Texts are the short message and the detailed text of a warning. Each
// builder takes the reported value, whose first byte tells a leading space
// from a trailing one.
struct Texts {
  std::string message;
  std::string detailed;
};

// StructTagTexts is about value, the name part of a struct tag's value.
Texts StructTagTexts(std::string_view value);
// MapKeyTexts is about value, a key of a map literal.
Texts MapKeyTexts(std::string_view value);
// StructFieldTexts is about value, written to field of the struct typeName.
Texts StructFieldTexts(std::string_view value, std::string_view field, std::string_view typeName);
// CallArgTexts is about value, passed to callee (kind is "function" or
// "method") through the parameter param, or an unnamed one when param is
// empty.
Texts CallArgTexts(std::string_view value, std::string_view callee, std::string_view kind,
                   std::string_view param);

}  // namespace v8039

// strayWhitespaceRule warns where a value that works as a name or a key
// (a struct tag of the encoding packages, a string key of a map literal, the
// Name of a command-line library's command or flag, the name argument of
// environment, header, query, reflection, plug-in and flag functions) has a
// single space at one end: such a value never matches the name it is
// compared with. A construct that holds a value spaced in another way is
// taken as spaced on purpose and left alone. Test files are skipped.
class strayWhitespaceRule final : public analysis::IVisitFieldRule,
                                  public analysis::IVisitCompositeLitRule,
                                  public analysis::IVisitCallExprRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8039"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitField(const gomodel::ast::Field& node, analysis::RuleContext& ctx) override;
  void VisitCompositeLit(const gomodel::ast::CompositeLit& node,
                         analysis::RuleContext& ctx) override;
  void VisitCallExpr(const gomodel::ast::CallExpr& node, analysis::RuleContext& ctx) override;

 private:
  bool processMapCase(const gomodel::ast::CompositeLit& node, const gomodel::types::Type& type,
                      analysis::RuleContext& ctx) const;
  bool processFieldCase(const gomodel::ast::CompositeLit& node, analysis::RuleContext& ctx) const;
  void addWarning(const gomodel::ast::Node& at, const v8039::Texts& texts,
                  analysis::RuleContext& ctx) const;
};

// NewV8039Rule returns the prototype of V8039.
std::unique_ptr<analysis::Rule> NewV8039Rule();

}  // namespace quarlo::rules
