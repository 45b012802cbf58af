#include "objara/window/start_show.h"

namespace objara {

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
