/*
 * Turns a value of the start-show variable into a show command and tells which commands start in
 * the tray; the environment service reads the variable and hands its text to the parser.
 */
#include "objara/window/start_show.h"

#include <charconv>
#include <cstdlib>

namespace objara {

int ShowCommandFromText(std::string_view text) {
  if (text == "hide") return kShowHide;
  if (text == "minimized") return kShowMinimized;
  if (text == "normal") return kShowNormal;
  if (text == "maximized") return kShowMaximized;
  int n = 0;
  // The whole text must be a number in 0 .. 11: "3x" or "12" give normal, while 4, which no name
  // covers, is accepted.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec == std::errc() && end == text.data() + text.size() && n >= kShowHide &&
      n <= kShowForceMinimize) {
    return n;
  }
  return kShowNormal;
}

int EnvironmentStartShow::ShowCommandAtStart() const {
  const char* value = std::getenv(kStartShowVariable);
  return value ? ShowCommandFromText(value) : kShowNormal;
}

bool StartsInTray(int showCommand) {
  switch (showCommand) {
    case kShowHide:
    case kShowMinimized:
    case kShowMinimize:
    case kShowMinNoActive:
    case kShowForceMinimize:
      return true;
    default:
      return false;
  }
}

}  // namespace objara
