/*
 * Checks how the start-up show command is chosen: ShowCommandFromText maps a lower-case name, or a
 * number such as 0, 7 or 11, to a show command, and EnvironmentStartShow reads that text from the
 * variable named by kStartShowVariable.
 */
#include "objara/window/start_show.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace objara {
namespace {

TEST(StartShowTest, TheStartUpVariableNamesTheShowCommand) {
  struct Case {
    const char* text;
    int command;
  };
  // Anything else falls back to kShowNormal: numbers out of range such as 12 and -1, empty text, a
  // number with trailing letters, and names in another case.
  const Case cases[] = {
      {"hide", kShowHide},        {"minimized", kShowMinimized},
      {"normal", kShowNormal},    {"maximized", kShowMaximized},
      {"7", kShowMinNoActive},    {"0", kShowHide},
      {"11", kShowForceMinimize}, {"12", kShowNormal},
      {"-1", kShowNormal},        {"", kShowNormal},
      {"2x", kShowNormal},        {"Minimized", kShowNormal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ShowCommandFromText(c.text), c.command);
  }
}

TEST(StartShowTest, TheEnvironmentServiceReadsTheVariable) {
  ::unsetenv(kStartShowVariable);
  // An unset variable gives kShowNormal.
  EXPECT_EQ(EnvironmentStartShow().ShowCommandAtStart(), kShowNormal);
  ::setenv(kStartShowVariable, "minimized", 1);
  EXPECT_EQ(EnvironmentStartShow().ShowCommandAtStart(), kShowMinimized);
  ::unsetenv(kStartShowVariable);
}

}  // namespace
}  // namespace objara
