/*
 * Routes errors to one process-wide handler kept in a function-local static. SetExceptionHandler
 * replaces it outright. Each ScopedExceptionHandler wraps its handler in a closure that checks a
 * shared alive flag, so a guard that ended forwards errors to the handler it replaced, or to
 * standard error. HandleException calls whatever is installed and catches what that throws.
 */
#include "qz/exception_handler.h"

#include <cstdio>
#include <utility>

namespace qz {
namespace {

ExceptionHandler& Installed() {
  static ExceptionHandler handler;
  return handler;
}

// The guard whose handler is installed now; null when SetExceptionHandler replaced it.
const ScopedExceptionHandler*& TopGuard() {
  static const ScopedExceptionHandler* top = nullptr;
  return top;
}

void WriteToStandardError(std::exception_ptr error) noexcept {
  // Formatting the text can throw, and this must not, so anything thrown is dropped.
  try {
    std::fprintf(stderr, "%s\n", ExceptionText(error).c_str());
  } catch (...) {
  }
}

}  // namespace

ExceptionHandler SetExceptionHandler(ExceptionHandler handler) {
  // No guard is on top now, so a later guard destructor will not restore over this handler.
  TopGuard() = nullptr;
  return std::exchange(Installed(), std::move(handler));
}

std::string ExceptionText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "An unknown error occurred.";
  }
}

ScopedExceptionHandler::ScopedExceptionHandler(ExceptionHandler handler)
    : alive_(std::make_shared<bool>(true)), previous_(Installed()) {
  Installed() = [alive = alive_, handler = std::move(handler),
                 previous = previous_](std::exception_ptr error) {
    // alive turns false when the guard ends; its closure may still be installed, under a newer
    // guard's previous_.
    if (*alive) {
      handler(error);
    } else if (previous) {
      previous(error);
    } else {
      WriteToStandardError(error);
    }
  };
  TopGuard() = this;
}

ScopedExceptionHandler::~ScopedExceptionHandler() {
  *alive_ = false;
  // Only the guard on top restores. With guards A then B, if A ends first, B stays installed and
  // its previous_ (A's closure) now forwards past A.
  if (TopGuard() != this) return;
  Installed() = previous_;
  TopGuard() = nullptr;
}

void HandleException(std::exception_ptr error) noexcept {
  if (!error) return;
  if (!Installed()) {
    WriteToStandardError(error);
    return;
  }
  try {
    Installed()(error);
  } catch (...) {
    // What the handler itself threw is reported instead of the original error.
    WriteToStandardError(std::current_exception());
  }
}

}  // namespace qz
