// Reading a whole snapshot stream into a LoadedModule.
#pragma once

#include <functional>

#include "base/errors/error.h"
#include "gomodel/packages/packages.h"
#include "gomodel/snapshot/source.h"

namespace quarlo::gomodel::snapshot {

// ReadSnapshot reads a snapshot from source as it arrives and fills module
// (its file set, packages, modules and trees; module.Dir is left alone). Any
// malformation ends the read with an error naming the problem and its byte
// offset; module is then incomplete and must be dropped.
base::errors::Error ReadSnapshot(ByteSource& source, packages::LoadedModule& module);

// ReadSnapshots reads a series of one or more snapshots from source, which
// the front end writes for a module loaded in parts, each into the module
// that nextPart returns (a new one for each snapshot). On an error the last
// module is incomplete and every module must be dropped.
base::errors::Error ReadSnapshots(ByteSource& source,
                                  const std::function<packages::LoadedModule&()>& nextPart);

}  // namespace quarlo::gomodel::snapshot
