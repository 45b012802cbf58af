#include "qz/exception_handler.h"

#include <cstdio>
#include <utility>

namespace qz {
namespace {

ExceptionHandler& Installed() {
  static ExceptionHandler handler;
  return handler;
}

void WriteToStandardError(std::exception_ptr error) noexcept {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "An unknown error occurred.\n");
  }
}

}  // namespace

ExceptionHandler SetExceptionHandler(ExceptionHandler handler) {
  return std::exchange(Installed(), std::move(handler));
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
    WriteToStandardError(std::current_exception());
  }
}

}  // namespace qz
