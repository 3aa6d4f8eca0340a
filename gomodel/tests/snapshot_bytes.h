// Getting the raw snapshot of a fixture module, for tests that break it.
#pragma once

#include <string>

namespace quarlo::gomodel::tests {

// FrontendPath is the built front end.
std::string FrontendPath();

// FixtureDir is the directory of a fixture module under gomodel/tests/testdata.
std::string FixtureDir(const std::string& name);

// SnapshotBytes runs the front end's load command on moduleDir and returns
// everything it wrote on standard output (empty when it failed).
std::string SnapshotBytes(const std::string& moduleDir);

}  // namespace quarlo::gomodel::tests
