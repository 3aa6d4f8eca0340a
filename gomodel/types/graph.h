// The type graph of one loaded module: every package, scope, object and
// type that its snapshot described, by the indices the snapshot gave them.
#pragma once

#include <memory>
#include <vector>

#include "gomodel/types/info.h"
#include "gomodel/types/object.h"
#include "gomodel/types/package.h"
#include "gomodel/types/scope.h"
#include "gomodel/types/type.h"

namespace quarlo::gomodel::types {

// TypeGraph owns the type information of a module's packages and indexes
// the graph entries, whose memory is in the module's arena. Predeclared
// entries appear under their indices too but belong to the universe. Other
// parts of a snapshot (the SSA program) refer to entries by these indices.
struct TypeGraph {
  std::vector<const Package*> Packages;
  std::vector<const Scope*> Scopes;
  std::vector<const Object*> Objects;
  std::vector<const Type*> Types;
  std::vector<std::unique_ptr<Info>> Infos;
};

}  // namespace quarlo::gomodel::types
