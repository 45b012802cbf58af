// Making a folder together with every missing folder above it.
#pragma once

#include <string>

namespace qz {

// Makes sure the folder dir exists, making every missing parent first (a relative dir is
// taken from the current folder). True when dir is a folder at the end; an empty dir counts
// as existing. A path that runs into a file, or a folder that may not be made, gives false
// and leaves errno as the failing step set it.
bool ForceDirs(const std::string& dir);

}  // namespace qz
