// One whole copy run: the console tool's main calls it with its arguments and its standard
// output, and exits with what it returns.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tilecopa/copy/key_wait.h"

namespace tilecopa {

inline constexpr int kExitFailure = 255;  // the -1 of a failed checked wrapper

// args as main gets them: the program name, then SF TF OF SX SY TX TY DX DY SL TL (more are
// ignored). Prints the run to out and ends with exit_pause, which waits through wait_for_key.
// Returns 0 after a copy or a status word, kExitFailure when a checked wrapper failed.
int run_copy(const std::vector<std::string>& args, std::ostream& out,
             const KeyWait& wait_for_key = WaitForKey);

// The end of every run: "\n *** Press any key ***" and one key, when pause is set.
void exit_pause(std::ostream& out, bool pause, const KeyWait& wait_for_key);

}  // namespace tilecopa
