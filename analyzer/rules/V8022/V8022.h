// V8022: a parameter of an unexported function or method that its body
// never mentions, while the other parameters are used.
#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"

namespace quarlo::gomodel::types {
class Object;
}  // namespace quarlo::gomodel::types

namespace quarlo::rules {

// checkForStopWords reports whether a word part of text (split with
// numbers ignored, in lower case) is one of the words that mark test,
// debug or generated code, or, when isParam, also one of the names that
// parameters conventionally carry unused (ctx, cfg, opts, ...).
bool checkForStopWords(std::string_view text, bool isParam);

// unusedParameterRule warns at a parameter that an unexported function
// never mentions although it uses some of its other parameters: either the
// parameter is left over, or a similar one is used in its place. Functions
// passed as values, those that implement an unexported interface method
// and stubs (a single panic or trivial return) are left alone, since their
// signature is imposed from outside.
class unusedParameterRule final : public analysis::IVisitFileRule,
                                  public analysis::IVisitFuncDeclRule,
                                  public analysis::IVisitCallExprRule,
                                  public analysis::IVisitIdent {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8022"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitFile(const gomodel::ast::File& node, analysis::RuleContext& ctx) override;
  void VisitFuncDecl(const gomodel::ast::FuncDecl& node, analysis::RuleContext& ctx) override;
  void VisitCallExpr(const gomodel::ast::CallExpr& node, analysis::RuleContext& ctx) override;
  void VisitIdent(const gomodel::ast::Ident& node, analysis::RuleContext& ctx) override;

  // paramInfo is one named parameter of an analysed function.
  struct paramInfo {
    const gomodel::ast::Ident* Name = nullptr;
    const gomodel::ast::Expr* Type = nullptr;
    int Idx = 0;      // among all parameters, unnamed ones counted, from 0
    int UsesNum = 0;  // identifiers of the body that denote it
  };

 private:
  using paramTable = std::map<const gomodel::ast::FuncDecl*, std::vector<paramInfo>>;

  void afterVisitFile(const gomodel::ast::File& file, analysis::RuleContext& ctx);
  void reportFunction(const gomodel::ast::FuncDecl& decl, analysis::RuleContext& ctx);
  bool isUsedAsValue(const gomodel::ast::FuncDecl& decl) const;
  bool similarUsedElsewhere(const gomodel::ast::FuncDecl& decl, const paramInfo& param,
                            const analysis::RuleContext& ctx) const;

  // results holds, under true, the used parameters of each analysed
  // function and, under false, its unused ones.
  std::map<bool, paramTable> results;
  // funcsUsesAsCallback are the functions that the file mentions other than
  // as the callee of a call.
  std::vector<const gomodel::types::Object*> funcsUsesAsCallback;
  const gomodel::ast::FuncDecl* lastFuncDecl = nullptr;
  const gomodel::ast::CallExpr* lastCallExpr = nullptr;
  bool ruleEnabled = false;
};

// NewV8022Rule returns the prototype of V8022.
std::unique_ptr<analysis::Rule> NewV8022Rule();

}  // namespace quarlo::rules
