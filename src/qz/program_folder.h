// The folder of the running program, where the window programs find their help texts and
// the outside tools they run.
#pragma once

#include <string>

namespace qz {

// The folder of the running program's file, ending in "/". Looked up once and kept for the
// run.
const std::string& ProgramFolder();

}  // namespace qz
