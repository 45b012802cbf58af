// The console's "press any key": one key read without echo from the terminal.
#pragma once

#include <functional>

namespace tilecopa {

using KeyWait = std::function<void()>;

// Waits for one key in raw mode and discards it. Returns at once when standard input is not
// a terminal (scripts, pipes, test runs), so an unattended run never hangs.
void WaitForKey();

}  // namespace tilecopa
