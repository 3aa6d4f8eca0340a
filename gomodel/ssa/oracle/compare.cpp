/*
 * Checks the model's SSA functions against go/ssa's by comparing text digests. parseOracle reads
 * the oracle output, a run of blocks each opened by "func KEY" and closed by "end", into digests
 * grouped by key. Compare builds the model's digests with Key and Digest for every function that
 * has blocks, then pairs the two sides key by key. Within a key, equal digests are paired first
 * and the rest in order. Unpaired oracle digests count as missing, and leftover model digests
 * count as extra.
 */
#include "gomodel/ssa/oracle/compare.h"

#include <algorithm>
#include <map>
#include <utility>

#include "base/errors/error.h"
#include "gomodel/ssa/oracle/digest.h"
#include "gomodel/ssa/program.h"

namespace quarlo::gomodel::ssa::oracle {
namespace {

using Digests = std::map<std::string, std::vector<std::vector<std::string>>>;

// firstDifference describes where two digests part.
std::string firstDifference(const std::vector<std::string>& want,
                            const std::vector<std::string>& got) {
  size_t n = std::min(want.size(), got.size());
  for (size_t i = 0; i < n; ++i) {
    if (want[i] != got[i]) {
      return "line " + std::to_string(i + 1) + ":\n    oracle: " + want[i] +
             "\n    model:  " + got[i];
    }
  }
  if (want.size() > n)
    return "the model ends before oracle line " + std::to_string(n + 1) + ": " + want[n];
  return "the model has more lines, from: " + got[n];
}

// Any line outside a block that is not a func line, blank lines included, is an error naming its
// line number. A key seen twice adds a second digest under that key.
base::errors::Error parseOracle(std::istream& in, Digests* out) {
  std::string line;
  size_t number = 0;
  std::string key;
  std::vector<std::string> lines;
  bool inside = false;
  while (std::getline(in, line)) {
    ++number;
    if (!inside) {
      if (!line.starts_with("func ")) {
        return base::errors::NewError("oracle line " + std::to_string(number) +
                                      ": expected a func line, got: " + line);
      }
      key = line.substr(5);
      lines.clear();
      inside = true;
    } else if (line == "end") {
      (*out)[key].push_back(std::move(lines));
      lines.clear();
      inside = false;
    } else {
      lines.push_back(line);
    }
  }
  if (inside) return base::errors::NewError("oracle output ends inside the function " + key);
  return nullptr;
}

}  // namespace

base::errors::Error Compare(const packages::LoadedModule& module, std::istream& oracle,
                            Comparison* out) {
  Digests want;
  if (auto err = parseOracle(oracle, &want)) return err;
  Digests got;
  if (module.SsaProg != nullptr) {
    for (const Function* fn : module.SsaProg->Functions) {
      if (!fn->Blocks.empty()) got[Key(*fn, module.FSet)].push_back(Digest(*fn, module.FSet));
    }
  }
  for (auto& [key, wanted] : want) {
    auto it = got.find(key);
    std::vector<std::vector<std::string>> model;
    // The key's model digests are taken out of got, so whatever remains in got afterwards exists
    // only in the model.
    if (it != got.end()) model = std::move(it->second);
    if (it != got.end()) got.erase(it);
    for (const std::vector<std::string>& digest : wanted) {
      // Functions that share a key are matched by their digests.
      auto match = std::find(model.begin(), model.end(), digest);
      if (match != model.end()) {
        ++out->Compared;
        ++out->Agreed;
        model.erase(match);
      } else if (!model.empty()) {
        ++out->Compared;
        out->Disagreements.push_back(key + ": " + firstDifference(digest, model.front()));
        model.erase(model.begin());
      } else {
        ++out->MissingInModel;
        out->Disagreements.push_back(key + ": missing in the model");
      }
    }
    out->ExtraInModel += model.size();
  }
  for (const auto& [key, digests] : got) out->ExtraInModel += digests.size();
  return nullptr;
}

}  // namespace quarlo::gomodel::ssa::oracle
