#include "analyzer/rules/registry.h"

#include <string_view>
#include <utility>

#include "analyzer/rules/V8001/V8001.h"
#include "analyzer/rules/V8002/V8002.h"
#include "analyzer/rules/V8003/V8003.h"
#include "analyzer/rules/V8004/V8004.h"
#include "analyzer/rules/V8005/V8005.h"
#include "analyzer/rules/V8009/V8009.h"
#include "analyzer/rules/V8010/V8010.h"
#include "analyzer/rules/V8011/V8011.h"
#include "analyzer/rules/V8014/V8014.h"
#include "analyzer/rules/V8017/V8017.h"
#include "analyzer/rules/V8019/V8019.h"
#include "analyzer/rules/V8020/V8020.h"
#include "analyzer/rules/V8021/V8021.h"
#include "analyzer/rules/catalog.h"

namespace quarlo::rules {
namespace {

using analysis::Rule;

// RuleFactory makes the prototype of one implemented rule.
using RuleFactory = std::unique_ptr<Rule> (*)();

struct implementedRule {
  std::string_view code;
  RuleFactory make;
};

// implementedRules is the one table in which every rule class is registered,
// each by its code. The order of the registry is the catalogue's, not this table's.
const std::vector<implementedRule>& implementedRules() {
  static const std::vector<implementedRule> rules = {
      {"V8001", &NewV8001Rule}, {"V8002", &NewV8002Rule}, {"V8003", &NewV8003Rule},
      {"V8004", &NewV8004Rule}, {"V8005", &NewV8005Rule}, {"V8009", &NewV8009Rule},
      {"V8010", &NewV8010Rule}, {"V8011", &NewV8011Rule}, {"V8014", &NewV8014Rule},
      {"V8017", &NewV8017Rule}, {"V8019", &NewV8019Rule}, {"V8020", &NewV8020Rule},
      {"V8021", &NewV8021Rule},
  };
  return rules;
}

// unimplementedRule stands for a catalogued code whose rule has no class yet:
// it can be selected and enabled, and it visits nothing.
class unimplementedRule final : public Rule {
 public:
  explicit unimplementedRule(const RuleCode& code) : code_(code) {}
  std::string_view GetGroup() const override { return code_.Group; }
  std::string_view Name() const override { return code_.Name; }
  std::unique_ptr<Rule> NewRule() const override {
    return std::make_unique<unimplementedRule>(code_);
  }

 private:
  RuleCode code_;
};

std::unique_ptr<Rule> prototypeOf(const RuleCode& code) {
  for (const implementedRule& rule : implementedRules()) {
    if (rule.code == code.Name) return rule.make();
  }
  return std::make_unique<unimplementedRule>(code);
}

}  // namespace

const std::vector<std::unique_ptr<Rule>>& RulePrototypes() {
  static const std::vector<std::unique_ptr<Rule>> prototypes = [] {
    std::vector<std::unique_ptr<Rule>> all;
    for (const RuleCode& code : RegisteredRuleCodes()) all.push_back(prototypeOf(code));
    return all;
  }();
  return prototypes;
}

std::vector<std::unique_ptr<Rule>> GetEnabledRules(const std::map<std::string, bool>& ruleMap) {
  std::vector<std::unique_ptr<Rule>> enabled;
  for (const std::unique_ptr<Rule>& prototype : RulePrototypes()) {
    auto it = ruleMap.find(std::string(prototype->Name()));
    if (it != ruleMap.end() && it->second) enabled.push_back(prototype->NewRule());
  }
  return enabled;
}

std::vector<config::RuleInfo> BuildRuleCatalog() {
  std::vector<config::RuleInfo> catalog;
  for (const auto& prototype : RulePrototypes()) {
    catalog.push_back({std::string(prototype->Name()), std::string(prototype->GetGroup())});
  }
  return catalog;
}

}  // namespace quarlo::rules
