/*
 * Builds a handler that shows each error's text in a critical OK message box under caption;
 * dialogs is captured by reference.
 */
#include "qz/exception_message.h"

#include <utility>

namespace qz {

ExceptionHandler ShowInMessageBox(platform::Dialogs& dialogs, std::string caption) {
  return [&dialogs, caption = std::move(caption)](std::exception_ptr error) {
    dialogs.MessageBox(ExceptionText(error), caption, platform::Buttons::OK,
                       platform::Icon::Critical);
  };
}

}  // namespace qz
