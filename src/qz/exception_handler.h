// Where an exception goes that a handler raised in an event the program did not start
// itself (a timer tick): it must not cross the event loop, and it must not go unseen.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace qz {

using ExceptionHandler = std::function<void(std::exception_ptr)>;

// Installs the program's handler (a window program shows the message); returns the one it
// replaces. Without one, the message is written to standard error.
ExceptionHandler SetExceptionHandler(ExceptionHandler handler);

// Gives error to the installed handler. Never throws: what the handler itself throws is
// written to standard error.
void HandleException(std::exception_ptr error) noexcept;

// The text that names an error: the exception's message.
std::string ExceptionText(std::exception_ptr error);

// Keeps handler installed while it lives (a window program installs one with its main
// window). Guards may end in any order: an ended guard's handler passes errors on to the one
// it replaced, so no error reaches a handler whose window is gone.
class ScopedExceptionHandler {
 public:
  explicit ScopedExceptionHandler(ExceptionHandler handler);
  ~ScopedExceptionHandler();
  ScopedExceptionHandler(const ScopedExceptionHandler&) = delete;
  ScopedExceptionHandler& operator=(const ScopedExceptionHandler&) = delete;

 private:
  std::shared_ptr<bool> alive_;
  ExceptionHandler previous_;
};

}  // namespace qz
