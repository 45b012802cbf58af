/*
 * Rounds a size value to whole 18-Tile blocks: 26 gives 18, 27 gives 36.
 */
#include "cartivo/size_rounding.h"

namespace cartivo {

int RoundMapSize(int value, int loaded_size) {
  int v = value;
  if (v % kSizeStep != 0) v = (v + kSizeStep / 2) / kSizeStep * kSizeStep;
  if (v == 0 && loaded_size != 0) v = kSizeStep;
  return v;
}

}  // namespace cartivo
