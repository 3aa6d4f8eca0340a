// Shared pieces of the settings tests: the rule catalogue, error expectations
// and an environment whose configuration directories are scratch directories.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "analyzer/analyzerErrors/kinds.h"
#include "analyzer/config/config.h"

namespace quarlo::config::testing {

// Catalog returns V8001 to V8040 in the GA group followed by V5901 in OWASP.
inline std::vector<RuleInfo> Catalog() {
  std::vector<RuleInfo> catalog;
  for (int i = 1; i <= 40; ++i) {
    catalog.push_back({"V80" + std::string(i < 10 ? "0" : "") + std::to_string(i), "GA"});
  }
  catalog.push_back({"V5901", "OWASP"});
  return catalog;
}

// WantError is the expected kind, message and details of one settings error.
struct WantError {
  analyzerErrors::ErrorKind kind;
  std::string message;
  analyzerErrors::ErrorInfo info;
};

inline std::string Describe(const analyzerErrors::ConfigErrors& errors) {
  std::string text;
  for (const auto& err : errors) {
    text += "  [" + std::string(analyzerErrors::KindName(err->Kind())) + "] " + err->Message();
    for (const auto& [key, value] : err->Info()) text += " {" + key + "=" + value + "}";
    text += "\n";
  }
  return text;
}

// ExpectErrors compares kinds, messages and details, in order.
inline void ExpectErrors(const analyzerErrors::ConfigErrors& got,
                         const std::vector<WantError>& want) {
  ASSERT_EQ(got.size(), want.size()) << Describe(got);
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i]->Kind(), want[i].kind) << "error " << i << "\n" << Describe(got);
    EXPECT_EQ(got[i]->Message(), want[i].message) << "error " << i;
    EXPECT_EQ(got[i]->Info(), want[i].info) << "error " << i << "\n" << Describe(got);
  }
}

// ScopedEnv sets or removes an environment variable for the life of a test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace quarlo::config::testing
