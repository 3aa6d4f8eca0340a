// The standard-library functions and methods that only compute their
// results, for V8032.
#pragma once

#include <string_view>
#include <unordered_set>

namespace quarlo::rules {

// pureStdlib is the set of full names (as types.Func.FullName spells them:
// "strings.TrimSpace", "(time.Time).Add", "(*net/http.Request).WithContext")
// of standard-library functions whose only effect is their result, so that a
// call that drops the result does nothing.
const std::unordered_set<std::string_view>& pureStdlib();

}  // namespace quarlo::rules
