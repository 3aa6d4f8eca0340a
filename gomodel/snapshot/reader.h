// Reading a whole snapshot stream into a LoadedModule.
#pragma once

#include <functional>

#include "base/errors/error.h"
#include "gomodel/packages/packages.h"
#include "gomodel/snapshot/source.h"

namespace quarlo::gomodel::snapshot {

// ReadOptions choose how a snapshot is read.
struct ReadOptions {
  // KeepBodiesEncoded keeps the body of every function in the form the
  // stream has it (about a third of the memory of the body read), checked
  // as it arrives, and reads it again only while an ssa::BodyLease holds
  // it. Otherwise every body is read into the module once and for all.
  bool KeepBodiesEncoded = false;
};

// ReadSnapshot reads a snapshot from source as it arrives and fills module
// (its file set, packages, modules and trees; module.Dir is left alone). Any
// malformation ends the read with an error naming the problem and its byte
// offset; module is then incomplete and must be dropped.
base::errors::Error ReadSnapshot(ByteSource& source, packages::LoadedModule& module,
                                 const ReadOptions& options = {});

// ReadSnapshots reads a series of one or more snapshots from source, which
// the front end writes for a module loaded in parts, each into the module
// that nextPart returns (a new one for each snapshot). On an error the last
// module is incomplete and every module must be dropped.
base::errors::Error ReadSnapshots(ByteSource& source,
                                  const std::function<packages::LoadedModule&()>& nextPart,
                                  const ReadOptions& options = {});

}  // namespace quarlo::gomodel::snapshot
