/*
 * Runs one command at a time and shows what it throws as a message.
 */
#include "platform/command_runner.h"

#include <exception>

#include "platform/dialogs.h"

namespace platform {

bool CommandRunner::Run(const std::function<void()>& command) {
  if (busy()) return false;
  // Held through the catch handlers, so events a message box lets through cannot start another
  // command.
  const BusyGuard busy(*this);
  try {
    command();
    return true;
  } catch (const std::exception& e) {
    dialogs_.ShowMessage(e.what());
  } catch (...) {
    dialogs_.ShowMessage(kCommandFailed);
  }
  return false;
}

}  // namespace platform
