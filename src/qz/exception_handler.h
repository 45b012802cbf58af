// Where an exception goes that a handler raised in an event the program did not start
// itself (a timer tick): it must not cross the event loop, and it must not go unseen.
#pragma once

#include <exception>
#include <functional>

namespace qz {

using ExceptionHandler = std::function<void(std::exception_ptr)>;

// Installs the program's handler (a window program shows the message); returns the one it
// replaces. Without one, the message is written to standard error.
ExceptionHandler SetExceptionHandler(ExceptionHandler handler);

// Gives error to the installed handler. Never throws: what the handler itself throws is
// written to standard error.
void HandleException(std::exception_ptr error) noexcept;

}  // namespace qz
