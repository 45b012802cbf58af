// The exception handling of a window program: an error that no command caught is named in a
// message box under the program's title, and the program goes on.
#pragma once

#include <string>

#include "platform/dialogs.h"
#include "qz/exception_handler.h"

namespace qz {

// dialogs must outlive the handler's installation (a ScopedExceptionHandler beside them).
ExceptionHandler ShowInMessageBox(platform::Dialogs& dialogs, std::string caption);

}  // namespace qz
