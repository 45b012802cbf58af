// The maps most copy tests start from, and a way to run the tool on them in a temporary folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "map_fixture.h"
#include "support/lod_fixture.h"

namespace tilecopa_fixtures {

// A two-Level 10 x 10 source with objects of many body kinds inside and outside the rectangles
// the tests copy, and one whose type has no measured body.
FixtureMap ScenarioSource();
// A two-Level 12 x 12 target whose template 2 equals one of the source's.
FixtureMap ScenarioTarget();

struct RunResult {
  int status = 0;
  std::string text;
  int keyWaits = 0;
};

class CopyFolder {
 public:
  std::string Write(const std::string& name, const Bytes& bytes);
  std::string Write(const std::string& name, const FixtureMap& map) {
    return Write(name, BuildMap(map));
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // Runs the tool with the program name and args, the key wait counted instead of waited.
  RunResult Run(const std::vector<std::string>& args);
  // Names of the files now in the folder.
  std::vector<std::string> Files() const;

 private:
  fixtures::TempDir dir_;
};

}  // namespace tilecopa_fixtures
