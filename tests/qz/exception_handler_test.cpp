#include "qz/exception_handler.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace qz {
namespace {

// A guard that notes, under its name, each error it is given.
std::unique_ptr<ScopedExceptionHandler> Guard(std::vector<std::string>& log, std::string name) {
  return std::make_unique<ScopedExceptionHandler>(
      [&log, name](std::exception_ptr e) { log.push_back(name + ": " + ExceptionText(e)); });
}

void Raise(const char* what) {
  HandleException(std::make_exception_ptr(std::runtime_error(what)));
}

TEST(QzExceptionHandler, GuardsEndingInAnyOrderLeaveErrorsWithTheNewestLiveOne) {
  std::vector<std::string> log;
  const ExceptionHandler before = SetExceptionHandler(
      [&log](std::exception_ptr e) { log.push_back("program: " + ExceptionText(e)); });
  auto first = Guard(log, "first");
  auto second = Guard(log, "second");
  Raise("a");
  // A window replaced by a new one goes first, as a form assigned over an old one does.
  first.reset();
  Raise("b");
  second.reset();
  Raise("c");
  EXPECT_EQ(log, (std::vector<std::string>{"second: a", "second: b", "program: c"}));
  SetExceptionHandler(before);
}

TEST(QzExceptionHandler, AnErrorWithoutAMessageIsNamedAsUnknown) {
  EXPECT_EQ(ExceptionText(std::make_exception_ptr(42)), "An unknown error occurred.");
  EXPECT_EQ(ExceptionText(std::make_exception_ptr(std::logic_error("x"))), "x");
}

}  // namespace
}  // namespace qz
